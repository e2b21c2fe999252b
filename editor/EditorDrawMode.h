#pragma once
// What a press on the editor's grid does: add a tile, take the top tile off, or mark and unmark
// board cells.
#include <array>

namespace editor {

enum class EditorDrawMode { AddTile = 0, Delete = 1, TileBase = 2 };

inline constexpr std::array<EditorDrawMode, 3> AllDrawModes{
    EditorDrawMode::AddTile, EditorDrawMode::Delete, EditorDrawMode::TileBase};

constexpr const char* DrawModeName(EditorDrawMode mode) {
    switch (mode) {
        case EditorDrawMode::AddTile:
            return "AddTile";
        case EditorDrawMode::Delete:
            return "Delete";
        case EditorDrawMode::TileBase:
            return "TileBase";
    }
    return "";
}

}  // namespace editor
