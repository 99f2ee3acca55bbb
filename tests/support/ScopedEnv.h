// Sets an environment variable for a scope and puts back what was there before.
#pragma once

#include <QString>

#include <cstdlib>
#include <optional>
#include <string>

namespace zumo::test {

class ScopedEnv {
public:
    ScopedEnv(const char* name, const QString& value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = std::string(old);
        setenv(name, value.toUtf8().constData(), 1);
    }
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

} // namespace zumo::test
