// The components that do work for every camera just before it draws (directional sprites and sprite
// billboarders): one list per type, in the order they were enabled, and one subscription to the
// cameras' pre-render notification while the list holds any.
//
// T has `void OnCameraPreRender(engine::Camera&)`. Components join in OnEnable and leave in OnDisable;
// one that leaves while the list is being walked is blanked in place and dropped afterwards.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/render/camera.h"

namespace game {

template <class T>
class PreRenderList {
public:
    static void Add(T* item) {
        S& s = state();
        s.items.push_back(item);
        if (!s.token) s.token = engine::Camera::onPreRender().Subscribe([](engine::Camera& cam) { Run(cam); });
    }

    static void Remove(T* item) {
        S& s = state();
        for (auto& r : s.items)
            if (r.get() == item) {
                r = nullptr;
                break;
            }
        if (s.walking == 0) Compact();
    }

    // Runs every listed component's step for cam (what the subscription does).
    static void Run(engine::Camera& cam) {
        S& s = state();
        ++s.walking;
        const size_t n = s.items.size();  // those added meanwhile wait for the next camera
        for (size_t i = 0; i < n; ++i)
            if (T* item = s.items[i].get()) item->OnCameraPreRender(cam);
        if (--s.walking == 0) Compact();
    }

    static size_t size() { return state().items.size(); }

private:
    struct S {
        std::vector<engine::Ref<T>> items;
        int token = 0;
        int walking = 0;
    };
    static S& state() {
        static S s;
        return s;
    }
    static void Compact() {
        S& s = state();
        std::erase_if(s.items, [](const engine::Ref<T>& r) { return !r.get(); });
        if (s.items.empty() && s.token) {
            engine::Camera::onPreRender().Unsubscribe(s.token);
            s.token = 0;
        }
    }
};

}  // namespace game
