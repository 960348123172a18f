// The default user's settings, an editor asset; no run-time code reads it.
#pragma once

#include <string>

namespace game {

struct BaseUserInfos {
    std::string baseUserName;
    std::string baseUserPic;  // path of the picture
    float gamePicSize = 0;
};

}  // namespace game
