#pragma once
// The device's haptics: a success notification and three strengths of impact. The desktop
// build rumbles a game controller when one is connected; headless it is silent.
#include <memory>

namespace engine {

enum class HapticImpact { Light, Medium, Heavy };

class HapticsOutput {
public:
    virtual ~HapticsOutput() = default;
    virtual void Success() {}
    virtual void Impact(HapticImpact) {}

    // The output in use; silent until a backend installs one.
    static HapticsOutput& Current();
    static void Install(std::unique_ptr<HapticsOutput> output);
};

}  // namespace engine
