// Typed reads over a backend's raw values, and the shared boolean reading.
#include "session/key_value_store.h"

namespace {

// Sorts a backend's raw QVariant by its stored type and converts it only when that type suits the
// read asked for. The typed reads fetch the value once through rawValue() and give nothing, or the
// fallback for booleans, when the key is absent. keepAside() works the other way and stores a
// value untouched under a spare key.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString;
}

bool textReading(const QString& raw)
{
    const QString text = raw.trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("yes"))
        return true;
    // Text that does not parse as a number leaves ok false, so "no" and empty text read false
    // while "0.5" reads true.
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && number != 0;
}

} // namespace

bool KeyValueStore::booleanReading(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (isNumber(value))
        return value.toDouble() != 0;
    if (isText(value))
        return textReading(value.toString());
    return false;
}

bool KeyValueStore::boolValue(const QString& key, bool fallback) const
{
    const auto v = rawValue(key);
    return v ? booleanReading(*v) : fallback;
}

std::optional<QString> KeyValueStore::stringValue(const QString& key) const
{
    const auto v = rawValue(key);
    if (!v || !isText(*v))
        return std::nullopt;
    return v->toString();
}

std::optional<std::int64_t> KeyValueStore::intValue(const QString& key) const
{
    const auto v = rawValue(key);
    if (!v || !(isNumber(*v) || isText(*v)))
        return std::nullopt;
    bool ok = false;
    // Text-based backends hand numbers back as text, so both forms read.
    const qlonglong n = isText(*v) ? v->toString().trimmed().toLongLong(&ok) : v->toLongLong(&ok);
    // Converting a double rounds it, so 2.5 would pass as 3; comparing back rejects it, while 3.0
    // is accepted.
    if (!ok || (v->typeId() == QMetaType::Double && v->toDouble() != double(n)))
        return std::nullopt;
    return std::int64_t(n);
}

std::optional<QByteArray> KeyValueStore::bytesValue(const QString& key) const
{
    const auto v = rawValue(key);
    if (!v)
        return std::nullopt;
    if (v->typeId() == QMetaType::QByteArray)
        return v->toByteArray();
    if (isText(*v))
        return v->toString().toUtf8();
    return std::nullopt;
}

KeyValueStore::Aside KeyValueStore::keepAside(const QString& asideKey, const QVariant& value)
{
    QString aside = asideKey;
    // Walks asideKey, asideKey.2, asideKey.3 until a key is free. An equal value met on the way
    // ends the search, so keeping the same value again adds no copy.
    for (int n = 2; has(aside); ++n) {
        if (rawValue(aside) == value)
            return Aside::alreadyKept;
        aside = asideKey + QLatin1Char('.') + QString::number(n);
    }
    return write(aside, value) ? Aside::kept : Aside::failed;
}
