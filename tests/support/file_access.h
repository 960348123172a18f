// File helpers for storage tests: the copies kept aside for a damaged file, and permission checks that
// bite even when the tests run as root (as in containers).
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test {

// The contents of the copies kept aside for dir/fileName ("<fileName>.unreadable-<time>..."), oldest first.
inline std::vector<std::string> KeptCopies(const std::string& dir, const std::string& fileName) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir)) {
        std::string n = e.path().filename().string();
        if (n.rfind(fileName + ".unreadable-", 0) == 0) names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> contents;
    for (auto& n : names) {
        std::ifstream in(dir + "/" + n, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        contents.push_back(ss.str());
    }
    return contents;
}

// While alive, the test's thread cannot read or search past file permissions.
class WithoutPermissionOverride {
public:
    WithoutPermissionOverride() {
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        active_ = ::syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~WithoutPermissionOverride() {
        if (active_) ::syscall(SYS_capset, &header_, saved_);
    }
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

}  // namespace test
