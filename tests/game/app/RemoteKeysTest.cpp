#include "game/app/RemoteKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

#include "codebase/remote/QuibJsonParser.h"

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

}  // namespace
