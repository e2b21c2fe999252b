#pragma once
// Safe-area fitting is a framework feature this game does not use. What remains is what a
// container relies on: every fitter of the scene, inactive ones included, is initialised once
// per container installation, and only while the class-wide CanInit allows it.
#include "codebase/remote/RemoteAttribute.h"
#include "engine/scene/Component.h"

namespace codebase {

class SafeArea : public engine::Behaviour, public RemoteOwner {
public:
    // Set by Container::Install, cleared when the container's object is destroyed.
    static inline bool CanInit = false;

    // Takes the fitter's remote values when CanInit allows; the fitting itself is not built.
    void Init();

private:
    Remote<int> _bannerActive{this, "_bannerActive", 1};
};

}  // namespace codebase
