/*
 * Checks that a linked shader program is saved to a folder, read back by the next shader of the
 * same name and source, and replaced when its file is unusable. The tests build one `Shader` after
 * another under the name "probe", so they share one file, and ask each whether it came from there.
 * Drawing a pixel with a compiled and a read-back program shows that the two behave alike. The
 * folder is static state of `Shader`, so it must be set before the shaders that should use it and
 * reset afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/gl/FrameTarget.h"
#include "engine/gl/Shader.h"
#include "engine/sdl/Window.h"
#include "sdl/HeadlessFrame.h"

using namespace engine;
using namespace engine::gl;

namespace {

// One triangle over the frame in one colour.
const char* Vertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* Fragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";
// Has the same uniform and output as `Fragment` but swaps red and blue. It links to a valid
// program from different source, which is what the last bad case needs.
const char* OtherFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor.bgra; }
)";

class KeptProgramTest : public ::testing::Test {
protected:
    KeptProgramTest() : window(Options()) {
        // Files left by an earlier run would be read back, and the first shader built with the
        // folder set is expected to compile.
        std::filesystem::remove_all(folder);
        // The triangle has no vertex attributes, but a desktop core profile still refuses to draw
        // without a vertex array bound.
        gl::GenVertexArrays(1, &vao);
    }
    ~KeptProgramTest() override {
        Shader::KeepProgramsIn({});
        // The window is a member and outlives this body, so its context still exists for the
        // delete.
        gl::DeleteVertexArrays(1, &vao);
        std::filesystem::remove_all(folder);
    }
    static sdl::WindowOptions Options() {
        sdl::WindowOptions options;
        options.headless = true;
        options.size = Vec2(90, 160);
        return options;
    }
    // The pixel `shader` draws over a small frame.
    std::vector<uint8_t> Draw(Shader& shader) {
        target.Bind(4, 4);
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT);
        shader.Use();
        // Three different channel values, so a program with red and blue swapped would give
        // another pixel.
        shader.Set("uColor", Color(0.2f, 0.4f, 0.6f, 1));
        gl::BindVertexArray(vao);
        // Vertex ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), which become (-1,-1), (3,-1) and
        // (-1,3). That one triangle covers the whole target, so the first pixel stands for the
        // rest.
        gl::DrawArrays(GL_TRIANGLES, 0, 3);
        auto pixels = target.ReadPixels();
        return {pixels.begin(), pixels.begin() + 4};
    }
    std::filesystem::path File() const { return Shader::KeptProgramFile(folder, "probe"); }

    // Declared first so that the context is there before the target is made and is destroyed after
    // it.
    sdl::Window window;
    FrameTarget target;
    GLuint vao = 0;
    // One folder a test: ctest runs the tests of a suite side by side.
    std::filesystem::path folder = sdl_testing::OutputFolder() / "kept-programs" /
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
};

TEST_F(KeptProgramTest, AProgramIsKeptOnceAndReadBackDrawingTheSame) {
    Shader compiled("probe", Vertex, Fragment);
    EXPECT_FALSE(compiled.FromKeptFile()) << "nothing is kept without a folder";
    const auto expected = Draw(compiled);
    Shader::KeepProgramsIn(folder);
    Shader first("probe", Vertex, Fragment);
    if (!std::filesystem::exists(File()))
        GTEST_SKIP() << "this driver cannot hand linked programs back";
    EXPECT_FALSE(first.FromKeptFile());
    Shader again("probe", Vertex, Fragment);
    EXPECT_TRUE(again.FromKeptFile());
    EXPECT_EQ(Draw(again), expected);
}

// A kept file that cannot be used is reported by name and why, the program compiled and the
// file written again, so the next start reads it.
TEST_F(KeptProgramTest, ABadKeptFileIsReportedAndReplaced) {
    Shader::KeepProgramsIn(folder);
    { Shader("probe", Vertex, Fragment); }
    if (!std::filesystem::exists(File()))
        GTEST_SKIP() << "this driver cannot hand linked programs back";
    // Taken while the file is good; the spoilers below use it to find the tail.
    const auto size = std::filesystem::file_size(File());
    struct BadCase {
        const char* why;
        std::function<void()> spoil;
    };
    const BadCase cases[] = {
        {"is cut short", [&] { std::filesystem::resize_file(File(), 12); }},
        {"is damaged",
         [&] {
             // Opening for both reading and writing keeps the other bytes. Reading moves the
             // position on, so the second seek is needed to put the inverted byte back in its own
             // place.
             std::fstream file(File(), std::ios::in | std::ios::out | std::ios::binary);
             file.seekg(static_cast<std::streamoff>(size) - 3);
             const char byte = static_cast<char>(file.get() ^ 0xff);
             file.seekp(static_cast<std::streamoff>(size) - 3);
             file.put(byte);
         }},
        {"is damaged", [&] { std::filesystem::resize_file(File(), size - 1); }},
        {"is not a kept program", [&] { std::ofstream(File()) << std::string(100, '#'); }},
        {"was made by another driver or build", [&] { Shader("probe", Vertex, OtherFragment); }},
    };
    // The order is safe to change because each pass ends with a good file written again, which the
    // next case then spoils.
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.why);
        c.spoil();
        testing::internal::CaptureStderr();
        Shader rebuilt("probe", Vertex, Fragment);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(rebuilt.FromKeptFile());
        EXPECT_NE(said.find(File().string()), std::string::npos) << said;
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
        Shader next("probe", Vertex, Fragment);
        EXPECT_TRUE(next.FromKeptFile()) << "the file was written again";
        EXPECT_EQ(Draw(next), Draw(rebuilt));
    }
}

}  // namespace
