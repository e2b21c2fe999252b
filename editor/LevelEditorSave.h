#pragma once
// The save panel: the level's name, its time limit (minutes) and move limit, a save button, a
// play-test button and a result text. A save builds the level record from the marked cells and
// their stacks, checks it with the same checks as validate-levels and writes it atomically as
// NAME.json into the levels folder: an error keeps the file unwritten and says so, warnings are
// shown and the file is written. An existing file is replaced only when it is the file that was
// opened (or last saved), or after a second press of save. A play-test (the button or F5) plays
// the drawn level in the game scene on a store of its own in memory.
#include <string>

#include "codebase/container/BaseMonoService.h"
#include "editor/EditorLevel.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/level/LevelValidation.h"

namespace editor {

class LevelEditorSave final : public codebase::BaseMonoService {
public:
    static constexpr engine::Color GoodNews = engine::Color::Hex(0x8ef0a8);
    static constexpr engine::Color BadNews = engine::Color::Hex(0xff8fa3);

    // Scene settings.
    engine::InputField* saveNameInput = nullptr;
    engine::InputField* timeInput = nullptr;
    engine::InputField* moveInput = nullptr;
    engine::Text* saveSuccessfulText = nullptr;
    engine::Button* saveButton = nullptr;
    engine::Button* playButton = nullptr;

    void Init(codebase::Container& container) override;
    // Lays the session's drawing on the grid and fills the panel from it.
    void RestoreSession();
    // The marked cells at their grid indices with their stacks, in marking order.
    EditorDrawing CurrentDrawing() const;
    // The record the panel would save now.
    game::LevelData CurrentLevel(std::string& problem) const;
    void Save();
    void PlayTest();

    void Update() override;

private:
    void Show(const std::string& text, bool good);
    // The current level into `level` and its problems; false, after saying why after
    // `refusal`, when the limits do not read or the level has an error.
    bool CheckedLevel(const std::string& refusal, game::LevelData& level,
                      std::vector<game::LevelProblem>& problems);
    void StoreSession() const;

    std::string _confirmReplace;  // the file a second press of save replaces
};

}  // namespace editor
