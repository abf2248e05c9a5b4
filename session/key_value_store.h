// The per-user key-value store that settings, progress and saved runs live in.
// Backends supply raw values; the typed reads, and in particular what counts as
// "true" for a value that was not stored as a boolean, are defined once here so
// every backend answers alike.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;

    bool has(const QString& key) const { return rawValue(key).has_value(); }

    // Absent gives the fallback; a present value is read with booleanReading().
    bool boolValue(const QString& key, bool fallback) const;
    // Absent, or a value that is not text, gives nothing.
    std::optional<QString> stringValue(const QString& key) const;
    // Absent, or a value that does not read as a whole number, gives nothing.
    std::optional<std::int64_t> intValue(const QString& key) const;
    // Absent, or a value that is not a byte array or text, gives nothing.
    std::optional<QByteArray> bytesValue(const QString& key) const;
    // The value as stored, whatever its type: for keeping a value that does not read.
    std::optional<QVariant> value(const QString& key) const { return rawValue(key); }

    // Each write reaches the backend's permanent storage before returning;
    // false when the backend reports that it could not.
    bool setBool(const QString& key, bool value) { return write(key, QVariant(value)); }
    bool setString(const QString& key, const QString& value) { return write(key, QVariant(value)); }
    bool setInt(const QString& key, std::int64_t value) { return write(key, QVariant(qlonglong(value))); }
    bool setBytes(const QString& key, const QByteArray& value) { return write(key, QVariant(value)); }
    bool setValue(const QString& key, const QVariant& value) { return write(key, value); }
    virtual bool remove(const QString& key) = 0;

    // Keeps a value that does not read, with its type, under asideKey, or the
    // first of asideKey.2, .3, ... that is free, unless one of them holds it already.
    enum class Aside { alreadyKept, kept, failed };
    Aside keepAside(const QString& asideKey, const QVariant& value);

    // The one boolean reading of any stored value: booleans as they are, numbers
    // other than 0, and text that says "true", "yes" or a non-zero number (any
    // letter case, surrounding blanks ignored). Everything else reads false.
    static bool booleanReading(const QVariant& value);

  protected:
    virtual std::optional<QVariant> rawValue(const QString& key) const = 0;
    virtual bool write(const QString& key, const QVariant& value) = 0;
};
