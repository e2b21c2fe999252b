#include "game/app/RemoteKeys.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <variant>

#include "codebase/container/SafeArea.h"
#include "codebase/remote/QuibJsonParser.h"
#include "codebase/remote/QuibRC.h"
#include "support/GameFixture.h"

using namespace game;
using codebase::RcType;

namespace {

TEST(RemoteKeysTest, KeysAreUniqueFieldNamesWithDefaultsOfTheirType) {
    std::set<std::string> seen;
    for (const auto& field : RemoteKeys) {
        SCOPED_TRACE(field.key);
        EXPECT_TRUE(seen.insert(field.key).second) << "listed twice";
        EXPECT_EQ(field.key.rfind('_', 0), 0u) << "a private field's name";
        EXPECT_FALSE(field.description.empty());
        size_t expectedIndex = static_cast<size_t>(field.type);  // Int, Float, String
        EXPECT_EQ(field.defaultValue.index(), expectedIndex);
    }
}

// Every default that a master text can carry (no separator in its text) reads back as itself
// from a master text written with ToJson.
TEST(RemoteKeysTest, AMasterTextWrittenFromTheKeysReadsBackTheDefaults) {
    std::string members;
    std::vector<const codebase::RemoteField*> written;
    for (const auto& field : RemoteKeys) {
        std::string member = field.ToJson();
        std::string value = member.substr(field.key.size() + 3);
        if (value.find_first_of(" ,:{}") != value.size() - 1) continue;  // only its own comma
        members += member;
        written.push_back(&field);
    }
    ASSERT_GT(written.size(), 40u);
    members.pop_back();  // a trailing comma would be an empty member
    codebase::QuibDictionary master = codebase::QuibJsonParser::Parse("{" + members + "}");

    for (const auto* field : written) {
        SCOPED_TRACE(field->key);
        switch (field->type) {
            case RcType::Int:
                EXPECT_EQ(master.GetInt(field->key), std::get<int>(field->defaultValue));
                break;
            case RcType::Float:
                EXPECT_EQ(master.GetFloat(field->key), std::get<float>(field->defaultValue));
                break;
            case RcType::String:
                EXPECT_EQ(master.GetString(field->key), std::get<std::string>(field->defaultValue));
                break;
        }
    }
}

// The table and the fields agree: starting the game scene visits, for every listed key, one
// field of that name declared in one class, of the listed type and holding the listed default,
// and no field under a name the table leaves out.
class RemoteKeysInTheGameTest : public testing_support::GameFixture {};

TEST_F(RemoteKeysInTheGameTest, EveryListedKeyIsReadByOneFieldOfItsTypeAndDefault) {
    struct Seen {
        std::set<std::string> classes;
        std::set<size_t> types;
        std::vector<codebase::RemoteValue> values;
    };
    std::map<std::string, Seen> seen;
    auto handler = codebase::QuibRC::OnFieldFound.Add(
        [&](codebase::RemoteAttribute& field, codebase::RemoteOwner&) {
            Seen& s = seen[field.Name()];
            s.classes.insert(field.DeclaringClass().name());
            codebase::RemoteValue value = field.CurrentValue();
            s.types.insert(value.index());
            s.values.push_back(value);
        });
    StartGame();
    // The scene holds no safe-area fitter (a framework feature the game leaves unused): one
    // placed in it takes its remote values as the scene's own would.
    engine::CurrentScene().Create("fitter")->AddComponent<codebase::SafeArea>()->Init();
    codebase::QuibRC::OnFieldFound.Remove(handler);

    std::set<std::string> listed;
    for (const auto& key : RemoteKeys) {
        SCOPED_TRACE(key.key);
        listed.insert(key.key);
        auto found = seen.find(key.key);
        if (found == seen.end()) {
            ADD_FAILURE() << "no field reads this key";
            continue;
        }
        EXPECT_EQ(found->second.classes.size(), 1u) << "declared in more than one class";
        EXPECT_EQ(found->second.types, std::set<size_t>{static_cast<size_t>(key.type)});
        if (key.description.find("(computed at start)") != std::string::npos) continue;
        for (const auto& value : found->second.values) EXPECT_EQ(value, key.defaultValue);
    }
    for (const auto& [name, s] : seen) EXPECT_TRUE(listed.count(name)) << name << " is not listed";
}

}  // namespace
