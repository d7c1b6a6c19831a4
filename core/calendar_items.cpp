#include "core/calendar_items.h"

const CalendarItem &CalendarItems::operator[](size_t i) const
{
    if (m_items.size() < m_days.size())
        m_items.resize(m_days.size());
    if (m_sources[i] >= 0) {
        m_items[i] = m_maker ? m_maker(m_days[i], m_sources[i]) : CalendarItem();
        m_sources[i] = -1;
    }
    return m_items[i];
}

void CalendarItems::restart(Maker maker)
{
    m_days.clear();
    m_sources.clear();
    m_items.clear();
    m_maker = std::move(maker);
}

void CalendarItems::reserve(size_t n)
{
    m_days.reserve(n);
    m_sources.reserve(n);
}

void CalendarItems::push_back(const CalendarItem &item)
{
    m_items.resize(m_days.size());
    m_items.push_back(item);
    m_days.push_back(item.day);
    m_sources.push_back(-1);
}

void CalendarItems::addMade(int day, int source)
{
    m_days.push_back(day);
    m_sources.push_back(source);
}
