#pragma once

#include <atomic>
#include <cstdint>

namespace quillet {

// A number that is never handed out twice in a run: renewed at every change it marks, and
// taken fresh by every copy or assignment, so that two holders with the same stamp hold
// the same contents. A view that keeps something worked out from a design compares stamps
// to know whether it may still use it.
class ChangeStamp {
public:
    ChangeStamp() : m_value(next()) {}
    ChangeStamp(const ChangeStamp &) : m_value(next()) {}
    ChangeStamp &operator=(const ChangeStamp &)
    {
        renew();
        return *this;
    }

    void renew() { m_value = next(); }
    std::uint64_t value() const { return m_value; }

private:
    static std::uint64_t next()
    {
        static std::atomic<std::uint64_t> counter{0};
        return ++counter;
    }

    std::uint64_t m_value;
};

} // namespace quillet
