/*
 * Adds the `editor` subcommand to the program's parser and, once it was chosen, runs the editor.
 * Parsing fills the two optional paths, so Run comes after it. Run puts the in-memory store and
 * analytics in place before the session starts and the window opens.
 */
#include "app/EditorCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "editor/LevelEditorScene.h"
#include "editor/LevelEditorSession.h"
#include "editor/LevelFiles.h"
#include "engine/platform/FileRemoteConfig.h"
#include "engine/platform/Sdk.h"
#include "engine/storage/MemoryPrefs.h"

// The parser keeps references to the members bound here, so this object must stay in place until
// parsing is over.
EditorCommand::EditorCommand(CLI::App& cli) {
    _command = cli.add_subcommand("editor", "open the level editor (FILE: a level to open)");
    // Options unknown to the subcommand go to the parent parser, so `editor --headless` works as
    // well as `--headless editor`.
    _command->fallthrough();
    _command->add_option("FILE", _file, "a level file to open");
    _command->add_option("--levels-dir", _levelsFolder,
                         "save levels into this folder (default: levels/ in the data folder)");
}

bool EditorCommand::Chosen() const {
    return _command->parsed();
}

int EditorCommand::Run(engine::sdl::RunOptions window,
                       const std::optional<std::filesystem::path>& remoteConfig) const {
    engine::Sdk::SetRemoteConfig(std::make_unique<engine::FileRemoteConfig>(
        remoteConfig.value_or(engine::FileRemoteConfig::DefaultPath())));
    engine::SetCurrentPrefs(std::make_unique<engine::MemoryPrefs>());
    engine::Sdk::SetAnalytics(std::make_unique<engine::MemoryAnalytics>());
    editor::LevelEditorSession::Start(_levelsFolder.value_or(editor::DefaultLevelsFolder()));
    // A file that does not open is only reported; the editor still starts.
    if (_file && !editor::LevelEditorSession::Open(*_file))
        std::cerr << "editor: " << editor::LevelEditorSession::message << '\n';
    editor::RegisterLevelEditorScenes();
    window.scene = editor::LevelEditorSceneName;
    return engine::sdl::RunWindowed(window);
}
