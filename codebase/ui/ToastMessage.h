#pragma once
// One toast: a label in a rect that fades in, stays, then slides down by its own height while it
// fades out, and goes back to its pool. Subclasses give toasts their own entrance and exit.
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace codebase {

class ToastMessage : public engine::Behaviour {
public:
    // Scene settings.
    engine::RectTransform* rect = nullptr;
    engine::Text* label = nullptr;

    // Shows `text`: an opening of `openDuration`, `showDuration` on screen, a closing of
    // `closeDuration` (seconds).
    void Show(const std::string& text, float openDuration, float showDuration, float closeDuration);

    virtual void ShowAnimation();
    virtual void CloseAnimation();

protected:
    // Back to the toast pool.
    void Finish();

    float _openDuration = 0;
    float _showDuration = 0;
    float _closeDuration = 0;
};

}  // namespace codebase
