#pragma once
// An environment variable set to a value, or removed (a null value), for as long as the object
// stands; its earlier value, or its absence, comes back when it goes.
//
//   const ScopedEnvironmentVariable printer("PRINTER", "NoSuchPrinterHere");
//   const ScopedEnvironmentVariable destination("LPDEST", nullptr);

#include <QByteArray>
#include <QtGlobal>
#include <optional>

class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const char* name, const char* value)
        : m_name(name),
          m_before(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                   : std::nullopt) {
        set(value ? std::optional<QByteArray>(value) : std::nullopt);
    }
    ~ScopedEnvironmentVariable() { set(m_before); }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    void set(const std::optional<QByteArray>& value) {
        if (value)
            qputenv(m_name.constData(), *value);
        else
            qunsetenv(m_name.constData());
    }

    QByteArray m_name;
    std::optional<QByteArray> m_before;
};
