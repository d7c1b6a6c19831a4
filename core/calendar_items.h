#pragma once
// The items the calendar view shows: what each day of the grid holds, kept by
// the view for its day tips and day lists.

#include <QString>
#include <functional>
#include <vector>

// One item placed on the calendar by the last fill.
struct CalendarItem {
    int day = 0;       // its day number
    int kind = 0;      // an ObjectKind: ObjectPet for a birthday
    long recordID = 0; // event_id for an event, else pet_id (a birthday: the repeating query's record id)
    int species = 0;   // the pet's species id; 0 for events and birthdays
    QString name;      // on one line; null reads as "(None)"
    QString due;       // the due text: the time, if it has one, and the date
    QString time;      // event_time as stored; null when there is none
    bool operator==(const CalendarItem &) const = default;
};

// The items of the last calendar fill, in the order they were placed.
//
// One fill may place tens of thousands of items (each event repeating daily
// comes round on all 42 days of the grid), and most are never read: the fill
// adds each as its day and a number that its maker turns into the item when it
// is first read. day() reads the day without making the item.
class CalendarItems {
public:
    using Maker = std::function<CalendarItem(int day, int source)>;

    size_t size() const { return m_days.size(); }
    bool empty() const { return m_days.empty(); }
    const CalendarItem &operator[](size_t i) const;
    int day(size_t i) const { return m_days[i]; }

    // No items, and items made by `maker` from now on.
    void restart(Maker maker = {});
    void clear() { restart(); }
    void reserve(size_t n);
    void push_back(const CalendarItem &item);
    void addMade(int day, int source);

private:
    std::vector<int> m_days;
    mutable std::vector<int> m_sources; // the maker's number; -1 once the item is made
    mutable std::vector<CalendarItem> m_items;
    Maker m_maker;
};
