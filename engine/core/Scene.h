#pragma once
#include <string>

namespace engine {

// A loaded scene. Objects kept across loads live in the engine's own kept scene; templates live in
// the asset scene, which is never active.
class Scene {
public:
    Scene(std::string name, int handle, bool is_asset = false)
        : name_(std::move(name)), handle_(handle), is_asset_(is_asset) {}
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool is_asset() const { return is_asset_; }

private:
    std::string name_;
    int handle_;
    bool is_asset_;
};

// Progress of a background scene load.
struct AsyncOperation {
    bool is_done = false;
    float progress = 0;
};

}  // namespace engine
