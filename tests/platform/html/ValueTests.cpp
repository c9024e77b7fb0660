// The engine's value records.
#include "platform/html/SciterValue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform::html;

std::wstring TextOf(const SciterValue& value)
{
    LPCWSTR chars = nullptr;
    UINT length = 0;
    EXPECT_EQ(ValueStringData(&value, &chars, &length), kValueOk);
    return chars != nullptr ? std::wstring(chars, length) : std::wstring();
}

SciterValue Text(const std::wstring& text, UINT units = kStringPlain)
{
    SciterValue value{};
    EXPECT_EQ(ValueInit(&value), kValueOk);
    EXPECT_EQ(ValueStringDataSet(&value, text.c_str(), static_cast<UINT>(text.size()), units), kValueOk);
    return value;
}

TEST(EngineValues, StringsAndIntegersRoundTrip)
{
    struct Case {
        const char* what;
        std::wstring text;
        UINT units;
    };
    const Case cases[] = {
        {"plain", L"Modality", kStringPlain},
        {"symbol", L"failed", kStringSymbol},
        {"error", L"Nope is not a function", kStringError},
        {"empty", L"", kStringPlain},
        {"beyond the basic plane", L"\U0001F600 \u00E9", kStringPlain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SciterValue value = Text(c.text, c.units);
        EXPECT_EQ(value.t, kValueString);
        EXPECT_EQ(value.u, c.units);
        EXPECT_EQ(TextOf(value), c.text);
        EXPECT_EQ(ValueClear(&value), kValueOk);
        EXPECT_EQ(value.t, kValueUndefined);
    }

    SciterValue number{};
    ASSERT_EQ(ValueInit(&number), kValueOk);
    for (const INT data : {0, 3, -7, 2147483647, -2147483647 - 1}) {
        ASSERT_EQ(ValueIntDataSet(&number, data, kValueInteger, 0), kValueOk);
        EXPECT_EQ(number.t, 3u);
        INT read = 1;
        EXPECT_EQ(ValueIntData(&number, &read), kValueOk);
        EXPECT_EQ(read, data);
    }
    EXPECT_EQ(ValueClear(&number), kValueOk);
}

TEST(EngineValues, WrongTypesAndBadParametersLeaveTheOutputAlone)
{
    SciterValue text = Text(L"abc");
    SciterValue number{};
    ASSERT_EQ(ValueInit(&number), kValueOk);
    ASSERT_EQ(ValueIntDataSet(&number, 5, kValueInteger, 0), kValueOk);

    INT read = 42;
    EXPECT_EQ(ValueIntData(&text, &read), kValueBadType);
    EXPECT_EQ(read, 42);
    LPCWSTR chars = L"untouched";
    UINT length = 9;
    EXPECT_EQ(ValueStringData(&number, &chars, &length), kValueBadType);
    EXPECT_EQ(std::wstring(chars), L"untouched");
    EXPECT_EQ(length, 9u);

    // A length past the text, a key that is not a string, a value that is not a map.
    EXPECT_EQ(ValueStringDataSet(&text, L"ab", 10, kStringPlain), kValueBadParameter);
    EXPECT_EQ(TextOf(text), L"abc");
    SciterValue map{};
    ASSERT_EQ(ValueInit(&map), kValueOk);
    EXPECT_EQ(ValueSetValueToKey(&map, &number, &text), kValueBadParameter);
    EXPECT_EQ(map.t, kValueUndefined);
    EXPECT_EQ(ValueSetValueToKey(&number, &text, &text), kValueBadParameter);
    EXPECT_EQ(number.t, kValueInteger);

    EXPECT_EQ(ValueClear(&text), kValueOk);
    EXPECT_EQ(ValueClear(&number), kValueOk);
}

TEST(EngineValues, MapsKeepTheirOrderAndCopiesAreDeep)
{
    SciterValue map{};
    ASSERT_EQ(ValueInit(&map), kValueOk);
    std::vector<std::wstring> keys;
    for (int i = 0; i < 14; ++i) {
        // Names out of alphabetical order, so an ordered map would show.
        keys.push_back(L"k" + std::to_wstring((i * 5) % 14));
        SciterValue key = Text(keys.back());
        SciterValue item{};
        ASSERT_EQ(ValueInit(&item), kValueOk);
        if (i % 3 == 0)
            ASSERT_EQ(ValueIntDataSet(&item, i, kValueInteger, 0), kValueOk);
        else
            ASSERT_EQ(ValueStringDataSet(&item, L"v", 1, i % 3 == 1 ? kStringSymbol : kStringPlain), kValueOk);
        ASSERT_EQ(ValueSetValueToKey(&map, &key, &item), kValueOk);
        EXPECT_EQ(ValueClear(&key), kValueOk);
        EXPECT_EQ(ValueClear(&item), kValueOk);
    }
    // A present key keeps its place and takes the new value.
    SciterValue again = Text(keys[4]);
    SciterValue replaced = Text(L"new");
    ASSERT_EQ(ValueSetValueToKey(&map, &again, &replaced), kValueOk);
    EXPECT_EQ(ValueClear(&again), kValueOk);
    EXPECT_EQ(ValueClear(&replaced), kValueOk);

    SciterValue copy{};
    ASSERT_EQ(ValueInit(&copy), kValueOk);
    ASSERT_EQ(ValueCopy(&copy, &map), kValueOk);
    EXPECT_EQ(ValueClear(&map), kValueOk);

    ASSERT_EQ(ValueMapSize(&copy), 14u);
    for (UINT i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TextOf(*ValueMapKey(&copy, i)), keys[i]);
        const SciterValue& item = *ValueMapItem(&copy, i);
        if (i == 4) {
            EXPECT_EQ(TextOf(item), L"new");
        } else if (i % 3 == 0) {
            INT read = -1;
            EXPECT_EQ(ValueIntData(&item, &read), kValueOk);
            EXPECT_EQ(read, static_cast<INT>(i));
        } else {
            EXPECT_EQ(item.u, i % 3 == 1 ? kStringSymbol : kStringPlain);
            EXPECT_EQ(TextOf(item), L"v");
        }
    }
    EXPECT_EQ(ValueClear(&copy), kValueOk);
}

}
