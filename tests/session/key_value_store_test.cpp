// The key-value store: the one boolean reading, typed reads on both backends,
// and values surviving a new store object.
#include "session/memory_key_value_store.h"
#include "session/sqlite_key_value_store.h"
#include "session_test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// Numbers read as true when they are not zero, fractions included. Text is trimmed and compared
// without regard to case, and text that is a number follows the number rule, so "2" is true and
// "0.0" is false. Other words such as "maybe" are false, and so are byte arrays and lists, even
// when they hold something that looks true.
TEST(KeyValueStore, BooleanReadingOfEveryKindOfValue)
{
    // The case 1 << 40 has all of its low 32 bits at zero, so a reading that narrowed the value to
    // a 32-bit int first would wrongly give false.
    const struct {
        QVariant value;
        bool expected;
    } cases[] = {
        {true, true},
        {false, false},
        {0, false},
        {5, true},
        {-1, true},
        {qlonglong(1) << 40, true},
        {0.0, false},
        {0.5, true},
        {QStringLiteral("true"), true},
        {QStringLiteral("TRUE"), true},
        {QStringLiteral(" yes "), true},
        {QStringLiteral("Yes"), true},
        {QStringLiteral("1"), true},
        {QStringLiteral("2"), true},
        {QStringLiteral("0"), false},
        {QStringLiteral("0.0"), false},
        {QStringLiteral("false"), false},
        {QStringLiteral("no"), false},
        {QStringLiteral(""), false},
        {QStringLiteral("maybe"), false},
        {QByteArray("true"), false},
        {QVariantList{true}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyValueStore::booleanReading(c.value), c.expected) << c.value.toString().toStdString();
}

TEST(KeyValueStore, TypedReadsOfAbsentAndMismatchedValues)
{
    MemoryKeyValueStore store;
    EXPECT_TRUE(store.boolValue(QStringLiteral("missing"), true));
    EXPECT_FALSE(store.boolValue(QStringLiteral("missing"), false));
    EXPECT_FALSE(store.stringValue(QStringLiteral("missing")));
    EXPECT_FALSE(store.intValue(QStringLiteral("missing")));
    EXPECT_FALSE(store.bytesValue(QStringLiteral("missing")));

    // Raw values let a key hold a kind that the typed read does not expect.
    store.setRaw(QStringLiteral("n"), 7);
    store.setRaw(QStringLiteral("t"), QStringLiteral(" 42 "));
    store.setRaw(QStringLiteral("x"), QStringLiteral("4x"));
    store.setRaw(QStringLiteral("f"), 2.5);
    // A present value of another type is read, never replaced by the fallback.
    EXPECT_TRUE(store.boolValue(QStringLiteral("n"), false));
    // "4x" is neither a number nor a word for true, so the answer is false although the fallback
    // is true.
    EXPECT_FALSE(store.boolValue(QStringLiteral("x"), true));
    EXPECT_FALSE(store.stringValue(QStringLiteral("n")));
    // Text is trimmed and must then be a whole number: " 42 " gives 42, while "4x" and the real
    // number 2.5 give no value instead of 4 or 2.
    EXPECT_EQ(store.intValue(QStringLiteral("t")), 42);
    EXPECT_FALSE(store.intValue(QStringLiteral("x")));
    EXPECT_FALSE(store.intValue(QStringLiteral("f")));
    EXPECT_FALSE(store.bytesValue(QStringLiteral("n")));
}

TEST(KeyValueStore, HasAndRemove)
{
    MemoryKeyValueStore store;
    store.setInt(QStringLiteral("k"), 3);
    EXPECT_TRUE(store.has(QStringLiteral("k")));
    store.remove(QStringLiteral("k"));
    EXPECT_FALSE(store.has(QStringLiteral("k")));
}

namespace {

// The length must be passed because the first byte is zero and measuring the literal would stop
// there. The 12 counts the eleven bytes written here and the literal's own closing zero.
const QByteArray BINARY("\x00\xff{\"a\":1}\n\x80", 12);

void writeEveryType(KeyValueStore& store)
{
    EXPECT_TRUE(store.setBool(QStringLiteral("flag"), true));
    EXPECT_TRUE(store.setBool(QStringLiteral("off"), false));
    EXPECT_TRUE(store.setString(QStringLiteral("text"), QStringLiteral("zh-Hant é")));
    EXPECT_TRUE(store.setInt(QStringLiteral("number"), -1234567890123));
    EXPECT_TRUE(store.setBytes(QStringLiteral("bytes"), BINARY));
    // Written and then removed, so that the reading side can check that a removal is kept too.
    EXPECT_TRUE(store.setString(QStringLiteral("gone"), QStringLiteral("x")));
    EXPECT_TRUE(store.remove(QStringLiteral("gone")));
}

// Keys and values must match writeEveryType. The boolean fallbacks are the opposite of what was
// stored, so a lost key fails here.
void expectEveryType(const KeyValueStore& store)
{
    EXPECT_TRUE(store.boolValue(QStringLiteral("flag"), false));
    EXPECT_FALSE(store.boolValue(QStringLiteral("off"), true));
    EXPECT_EQ(store.stringValue(QStringLiteral("text")), QStringLiteral("zh-Hant é"));
    EXPECT_EQ(store.intValue(QStringLiteral("number")), -1234567890123);
    EXPECT_EQ(store.bytesValue(QStringLiteral("bytes")), BINARY);
    EXPECT_FALSE(store.has(QStringLiteral("gone")));
}

} // namespace

TEST(KeyValueStore, MemoryBackendKeepsEveryType)
{
    MemoryKeyValueStore store;
    writeEveryType(store);
    expectEveryType(store);
}

TEST(SqliteKeyValueStore, EveryTypeIsOnDiskForTheNextStoreObject)
{
    QTemporaryDir dir;
    // The directory is declared before the stores, so it is deleted only after they are destroyed.
    const QString file = dir.filePath(QStringLiteral("store.sqlite"));
    {
        SqliteKeyValueStore writer(file);
        writeEveryType(writer);
        EXPECT_TRUE(writer.setBytes(QStringLiteral("empty"), QByteArray()));
        // Opened while the writer still exists, so each write must be visible to a second store at
        // once and not only after the first is destroyed.
        SqliteKeyValueStore reader(file);
        expectEveryType(reader);
    }
    SqliteKeyValueStore later(file);
    expectEveryType(later);
    // An empty byte array must come back as a present value, since a missing key would give no
    // value and fail the comparison.
    EXPECT_EQ(later.bytesValue(QStringLiteral("empty")), QByteArray(""));
}
