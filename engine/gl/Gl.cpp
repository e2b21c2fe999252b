/*
 * Holds the table of GL function pointers and fills it from the current context. Load must succeed
 * before any of the pointers is called; it also settles whether shaders get the ES or the desktop
 * header.
 */
#include "engine/gl/Gl.h"

#include <cstring>

namespace engine::gl {

#define HIVESTACK_GL_DEFINE(type, name) type name = nullptr;
HIVESTACK_GL_FUNCTIONS(HIVESTACK_GL_DEFINE)
HIVESTACK_GL_OPTIONAL_FUNCTIONS(HIVESTACK_GL_DEFINE)
#undef HIVESTACK_GL_DEFINE

namespace {
bool isEs = true;
}

std::string Load(ProcAddressLoader getProcAddress) {
// The first missing function ends the load, leaving the later pointers and isEs as they were.
#define HIVESTACK_GL_LOAD(type, name)                          \
    name = reinterpret_cast<type>(getProcAddress("gl" #name)); \
    if (!name) return "gl" #name;
    HIVESTACK_GL_FUNCTIONS(HIVESTACK_GL_LOAD)
#undef HIVESTACK_GL_LOAD
#define HIVESTACK_GL_LOAD_OPTIONAL(type, name) \
    name = reinterpret_cast<type>(getProcAddress("gl" #name));
    HIVESTACK_GL_OPTIONAL_FUNCTIONS(HIVESTACK_GL_LOAD_OPTIONAL)
#undef HIVESTACK_GL_LOAD_OPTIONAL
    const char* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
    isEs = version && std::strstr(version, "OpenGL ES") != nullptr;
    return {};
}

bool IsEs() {
    return isEs;
}

// GLSL wants #version ahead of everything else, so this goes before the shader's own text.
const char* ShaderPrefix() {
    return isEs ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

}  // namespace engine::gl
