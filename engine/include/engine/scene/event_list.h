// Editor-configured event lists: calls (target, operation, optional argument) that buttons and trigger
// volumes invoke. In a scene file:
//   "onClick": [{"target": {"ref": "Manager", "type": "GameManager"}, "call": "LoadLevel", "arg": 3},
//               {"target": {"ref": "Panel"}, "call": "SetActive", "arg": false}]
// A call with "arg": "$value" receives the value the invoker passes (a slider's new value).
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/field.h"
#include "engine/scene/type.h"

namespace engine {

struct EventCall {
    ObjectId target;          // a component, or an object for the object operations ("SetActive")
    std::string method;
    EventArg arg;
    bool dynamicArg = false;  // take the invoker's value
};

class EventList {
public:
    std::vector<EventCall> calls;

    // Calls each entry in order; entries whose target has been destroyed are skipped.
    void Invoke(const EventArg& value = {}) const;
    bool empty() const { return calls.empty(); }
    void Add(ObjectId target, std::string method, EventArg arg = {});
};

template <>
struct FieldCodec<EventList> {
    static const Codec& Get();
};

// Checks a resolved call: the operation exists on its target and takes the argument given. "" when fine.
std::string CheckEventCall(const EventCall& call);

// Looks an operation up on a component's type or on the object operations.
bool InvokeOperation(ObjectId target, const std::string& method, const EventArg& arg, std::string* error = nullptr);

}  // namespace engine
