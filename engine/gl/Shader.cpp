/*
 * Makes GL programs from source text, or takes them back from files of driver bytes kept by an
 * earlier run. The constructor decides: with no folder set or no driver support it only compiles;
 * otherwise it tries ReadKept, and a result of 0 leads to CompileAndLink and then WriteKept. The
 * folder is shared by all shaders and read at construction, so it has to be set before the shaders
 * that should use it are made. The setters write to whichever program is in use, so Use comes
 * before Set.
 */
#include "engine/gl/Shader.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/core/Error.h"

namespace engine::gl {

namespace {

std::filesystem::path keptFolder;

// The prefix goes in as a separate first string, because GLSL wants its version line ahead of
// other code. The null lengths tell GL that both strings end in a zero.
GLuint Compile(const char* name, GLenum stage, const char* body) {
    GLuint shader = gl::CreateShader(stage);
    const char* sources[] = {gl::ShaderPrefix(), body};
    gl::ShaderSource(shader, 2, sources, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
        // The log has to be read before this, since deleting the shader drops it.
        gl::DeleteShader(shader);
        throw ProgrammingError(std::string("shader ") + name +
                               (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                               " does not compile: " + log);
    }
    return shader;
}

// Serves both routes to a program: LinkProgram and ProgramBinary each report through the link
// status.
bool Linked(GLuint program) {
    GLint ok = 0;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok != 0;
}

GLuint CompileAndLink(const char* name, const char* vertexBody, const char* fragmentBody,
                      bool retrievable) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexBody);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
    GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vs);
    gl::AttachShader(program, fs);
    // The hint counts at the next link, so it must come before LinkProgram. It is skipped for
    // programs that are not kept, as the entry point may be null there.
    if (retrievable) gl::ProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    gl::LinkProgram(program);
    // GL only marks an attached shader for deletion; it goes when the program does, so the link
    // result is unaffected.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    if (!Linked(program)) {
        char log[2048] = {};
        gl::GetProgramInfoLog(program, sizeof log, nullptr, log);
        gl::DeleteProgram(program);
        throw ProgrammingError(std::string("shader ") + name + " does not link: " + log);
    }
    return program;
}

// The driver can hand linked programs back and take them again.
bool DriverKeepsPrograms() {
    // The calls in CompileAndLink, ReadKept and WriteKept rely on this test and do not check the
    // pointers again.
    if (!gl::GetProgramBinary || !gl::ProgramBinary || !gl::ProgramParameteri) return false;
    // Starts at 0 because a failed query leaves it untouched, which then reads as no support.
    GLint formats = 0;
    gl::GetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0)
        while (gl::GetError() != GL_NO_ERROR) {
        }  // a context without the query raises an error for it
    return formats > 0;
}

// Passing an earlier result as `hash` continues it, as if the two pieces of data lay end to end; a
// size of 0 returns `hash` unchanged.
uint64_t Fnv1a(const void* data, size_t size, uint64_t hash = 14695981039346656037ull) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// A text with its terminating zero, so that "ab" + "c" and "a" + "bc" differ.
uint64_t Fnv1aText(const char* text, uint64_t hash) {
    // A null text hashes like an empty one: the one byte read is the terminator of "".
    return Fnv1a(text ? text : "", text ? std::strlen(text) + 1 : 1, hash);
}

// What a kept program belongs to: the driver, its version and the program's sources.
uint64_t ProgramKey(const char* vertexBody, const char* fragmentBody) {
    // Each step feeds the next, so changing the order or adding a part makes every existing file
    // fail its key check and be written anew.
    uint64_t key =
        Fnv1aText(reinterpret_cast<const char*>(gl::GetString(GL_VENDOR)), 14695981039346656037ull);
    key = Fnv1aText(reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)), key);
    key = Fnv1aText(reinterpret_cast<const char*>(gl::GetString(GL_VERSION)), key);
    key = Fnv1aText(gl::ShaderPrefix(), key);
    key = Fnv1aText(vertexBody, key);
    return Fnv1aText(fragmentBody, key);
}

// A kept program's file: this header, then the driver's bytes.
constexpr char Magic[8] = {'H', 'S', 'P', 'R', 'O', 'G', '1', '\n'};
// Copied to and from disk as raw memory, 8 + 8 + 4 + 4 + 8 = 32 bytes. A change to the fields
// needs a new Magic, or old files would be read with the wrong layout.
struct KeptHeader {
    char magic[8];
    uint64_t key;
    uint32_t format, length;
    uint64_t checksum;  // of the driver's bytes
};

void Reject(const std::filesystem::path& file, const char* why) {
    std::fprintf(stderr, "hivestack: the kept shader program %s %s; it is compiled again\n",
                 file.string().c_str(), why);
}

// The program in `file`, when it holds a sound one for `key`; 0 otherwise (reported, unless
// there is no file at all).
GLuint ReadKept(const std::filesystem::path& file, uint64_t key) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    KeptHeader header{};
    // The checks build on each other: the size must cover the header before it is copied, and the
    // magic must match before its other fields mean anything.
    if (bytes.size() < sizeof header) return Reject(file, "is cut short"), 0;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.magic, Magic, sizeof Magic) != 0)
        return Reject(file, "is not a kept program"), 0;
    if (header.key != key) return Reject(file, "was made by another driver or build"), 0;
    const char* binary = bytes.data() + sizeof header;
    // The length is compared first, so the checksum never runs past the buffer: a file of 1032
    // bytes leaves 1000 after the header, and `length` must say 1000.
    if (bytes.size() - sizeof header != header.length ||
        Fnv1a(binary, header.length) != header.checksum)
        return Reject(file, "is damaged"), 0;
    GLuint program = gl::CreateProgram();
    gl::ProgramBinary(program, header.format, binary, static_cast<GLsizei>(header.length));
    if (Linked(program)) return program;
    gl::DeleteProgram(program);
    // A refused binary can raise a GL error; it is cleared here so that a later check does not
    // blame another call for it.
    while (gl::GetError() != GL_NO_ERROR) {
    }
    Reject(file, "was refused by the driver");
    return 0;
}

// Writes `program` to `file` through a temporary file, so a run that stops half way leaves the
// old file or none, never half of one.
void WriteKept(const std::filesystem::path& file, uint64_t key, GLuint program) {
    GLint length = 0;
    gl::GetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<char> binary(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    gl::GetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0) return;
    KeptHeader header{};
    std::memcpy(header.magic, Magic, sizeof Magic);
    header.key = key;
    header.format = format;
    // The count the driver wrote, not the size it announced; ReadKept compares this with the bytes
    // that follow the header.
    header.length = static_cast<uint32_t>(written);
    header.checksum = Fnv1a(binary.data(), header.length);
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::filesystem::path temporary = file;
    temporary += ".new";
    {
        // The inner scope closes the stream before the rename below. A folder that could not be
        // created shows up here too, as a failed open.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(binary.data(), header.length);
        if (!out) {
            std::fprintf(stderr, "hivestack: cannot write %s; shaders are compiled at each start\n",
                         temporary.string().c_str());
            out.close();
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    // Replaces an older file in one step. If it fails, the old file stays and only the temporary
    // one is removed.
    std::filesystem::rename(temporary, file, error);
    if (error) std::filesystem::remove(temporary, error);
}

}  // namespace

void Shader::KeepProgramsIn(std::filesystem::path folder) {
    keptFolder = std::move(folder);
}

std::filesystem::path Shader::KeptProgramFile(const std::filesystem::path& folder,
                                              const char* name) {
    // The name alone picks the file, so names must be unique: two different programs sharing one
    // would keep rejecting and overwriting each other's file.
    return folder / (std::string(name) + ".glprogram");
}

Shader::Shader(const char* name, const char* vertexBody, const char* fragmentBody) {
    const bool keep = !keptFolder.empty() && DriverKeepsPrograms();
    if (!keep) {
        _program = CompileAndLink(name, vertexBody, fragmentBody, false);
        return;
    }
    const std::filesystem::path file = KeptProgramFile(keptFolder, name);
    const uint64_t key = ProgramKey(vertexBody, fragmentBody);
    // GL never gives a program the name 0, so 0 can stand for "nothing usable".
    _program = ReadKept(file, key);
    _fromKeptFile = _program != 0;
    if (_fromKeptFile) return;
    _program = CompileAndLink(name, vertexBody, fragmentBody, true);
    // The program is already linked, so a failed write costs only a compile at the next start.
    WriteKept(file, key, _program);
}

Shader::~Shader() {
    gl::DeleteProgram(_program);
}

// Asks the driver once per name. The -1 for an unknown uniform is cached as well, and GL ignores a
// write to location -1.
GLint Shader::Location(const char* uniform) {
    auto found = _locations.find(uniform);
    if (found != _locations.end()) return found->second;
    GLint location = gl::GetUniformLocation(_program, uniform);
    _locations.emplace(uniform, location);
    return location;
}

void Shader::Set(const char* uniform, int value) {
    gl::Uniform1i(Location(uniform), value);
}
void Shader::Set(const char* uniform, float value) {
    gl::Uniform1f(Location(uniform), value);
}
void Shader::Set(const char* uniform, Vec2 v) {
    gl::Uniform2f(Location(uniform), v.x, v.y);
}
void Shader::Set(const char* uniform, Vec3 v) {
    gl::Uniform3f(Location(uniform), v.x, v.y, v.z);
}
void Shader::Set(const char* uniform, Color c) {
    gl::Uniform4f(Location(uniform), c.r, c.g, c.b, c.a);
}
void Shader::Set(const char* uniform, const Mat4& m) {
    // GL_FALSE means no transposing: the sixteen floats are taken column by column.
    gl::UniformMatrix4fv(Location(uniform), 1, GL_FALSE, m.m.data());
}

}  // namespace engine::gl
