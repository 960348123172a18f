// The gallery's total.
#include "game/ui/GalleryItemDisplayer.h"

#include <string>

#include "engine/scene/game_object.h"

#include "game/persistence/DataInterface.h"

namespace game {

// Writes the total once, at the end of the frame it starts in; with 12 unlocked items the text
// ends in "12 / 51".
engine::Routine GalleryItemDisplayer::Show() {
    co_await engine::WaitForEndOfFrame();
    const SaveData* data = DataInterface::Data();
    // Missing save data or a missing list counts as 0.
    const size_t n = data && data->ItemSbloccati ? data->ItemSbloccati->size() : 0;
    if (engine::ui::Text* t = text.get())
        t->SetText("To unlock all the images, you'll have to collect every <sprite=0> and carry it safely to the end of "
                   "each level.\n \nTotal <sprite=0> collected: " +
                   std::to_string(n) + " / 51");
}

}  // namespace game
