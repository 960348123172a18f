#include "outputs.h"
namespace artgen {
void AddStandInOutputs(std::vector<Output>&) {}
}
