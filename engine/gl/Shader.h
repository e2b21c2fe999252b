#pragma once
// A linked GL program from vertex and fragment source bodies (the version line is added for the
// context's flavour). Vertex inputs use explicit locations in the source.
//
// Linked programs can be kept between runs: where the driver hands a linked program back
// (GL_NUM_PROGRAM_BINARY_FORMATS > 0) and a folder is set, each program is written there once and
// read back at the next start instead of compiled. A kept file is tied to the driver, its version
// and the sources; one that is damaged, cut short or from another driver is reported, and the
// program is compiled and the file written again.
#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/gl/Gl.h"
#include "engine/math/Matrix.h"

namespace engine::gl {

class Shader {
public:
    // Throws ProgrammingError with the compiler's log when a stage does not compile or link.
    Shader(const char* name, const char* vertexBody, const char* fragmentBody);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader();

    // Where programs made from now on are kept (empty: nowhere, the default).
    static void KeepProgramsIn(std::filesystem::path folder);
    // The file `name`'s program is kept in, in `folder`.
    static std::filesystem::path KeptProgramFile(const std::filesystem::path& folder,
                                                 const char* name);
    // Whether this program was read from a kept file rather than compiled.
    bool FromKeptFile() const { return _fromKeptFile; }

    void Use() const { gl::UseProgram(_program); }
    // Uniform setters for the program in use; unknown names are ignored (optimised away).
    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, Vec2 value);
    void Set(const char* uniform, Vec3 value);
    void Set(const char* uniform, Color value);
    void Set(const char* uniform, const Mat4& value);

private:
    GLint Location(const char* uniform);

    GLuint _program = 0;
    bool _fromKeptFile = false;
    std::unordered_map<std::string, GLint> _locations;
};

}  // namespace engine::gl
