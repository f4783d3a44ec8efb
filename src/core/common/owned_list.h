#pragma once

// TXStringlist: a list of texts, each with an object that the list owns. Clearing
// the list or freeing an entry (AtFree) releases the object; Delete hands the
// object back to the caller instead. The list may be kept sorted by text, with or
// without duplicates; many entries may be appended first and sorted once.

#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

namespace agenda {

template <typename T>
class TXStringlist {
public:
    struct Entry {
        QString text;
        std::unique_ptr<T> object;
    };

    TXStringlist() = default;
    explicit TXStringlist(bool sorted, bool duplicates = true) : m_sorted(sorted), m_duplicates(duplicates) {}
    TXStringlist(TXStringlist &&) noexcept = default;
    TXStringlist &operator=(TXStringlist &&) noexcept = default;
    // Entries are released from the last to the first.
    ~TXStringlist() { Clear(); }

    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    bool Sorted() const { return m_sorted; }

    const QString &Strings(int i) const { return m_items.at(static_cast<size_t>(i)).text; }
    T *Objects(int i) const { return m_items.at(static_cast<size_t>(i)).object.get(); }
    T *RItems(int i) const { return Objects(i); }
    // Replaces the object of entry i, releasing the old one.
    void WItems(int i, std::unique_ptr<T> object) { m_items.at(static_cast<size_t>(i)).object = std::move(object); }

    // Appends, or inserts at the sorted place (after equal texts) in a sorted list.
    // A sorted list without duplicates refuses a text it already holds: -1.
    int Add(const QString &text, std::unique_ptr<T> object = nullptr)
    {
        if (!m_sorted) {
            m_items.push_back({text, std::move(object)});
            return Count() - 1;
        }
        SortAppended();
        auto it = std::upper_bound(m_items.begin(), m_items.end(), text,
                                   [](const QString &t, const Entry &e) { return t < e.text; });
        if (!m_duplicates && it != m_items.begin() && std::prev(it)->text == text)
            return -1;
        const auto at = it - m_items.begin();
        m_items.insert(it, Entry{text, std::move(object)});
        return static_cast<int>(at);
    }
    // Appends without looking for the sorted place, for many additions in a
    // row: an insertion each would move the entries after it every time. A
    // sorted list is out of order until SortAppended; Add and Exists still
    // answer as if it were not. Duplicates are kept whatever the list's rule.
    void Append(const QString &text, std::unique_ptr<T> object = nullptr)
    {
        if (m_sorted && m_appendedFrom == kNone)
            m_appendedFrom = m_items.size();
        m_items.push_back({text, std::move(object)});
    }
    // Puts the entries appended since the list was last in order where Add
    // would have put them one by one: after the equal texts already there, in
    // the order they came (both steps are stable).
    void SortAppended()
    {
        if (m_appendedFrom == kNone)
            return;
        const auto from = m_items.begin() + static_cast<std::ptrdiff_t>(m_appendedFrom);
        m_appendedFrom = kNone;
        const auto byText = [](const Entry &a, const Entry &b) { return a.text < b.text; };
        std::stable_sort(from, m_items.end(), byText);
        std::inplace_merge(m_items.begin(), from, m_items.end(), byText);
    }
    void Insert(int i, const QString &text, std::unique_ptr<T> object = nullptr)
    {
        const int at = std::clamp(i, 0, Count());
        if (m_appendedFrom != kNone && static_cast<size_t>(at) <= m_appendedFrom)
            ++m_appendedFrom;
        m_items.insert(m_items.begin() + at, Entry{text, std::move(object)});
    }

    // Removes entry i and gives its object to the caller.
    std::unique_ptr<T> Delete(int i)
    {
        if (i < 0 || i >= Count())
            return nullptr;
        std::unique_ptr<T> o = std::move(m_items[static_cast<size_t>(i)].object);
        m_items.erase(m_items.begin() + i);
        if (m_appendedFrom != kNone && static_cast<size_t>(i) < m_appendedFrom)
            --m_appendedFrom;
        else if (m_appendedFrom == m_items.size())
            m_appendedFrom = kNone;
        return o;
    }
    // Removes entry i and releases its object; a bad index is ignored.
    void AtFree(int i) { Delete(i); }

    void Clear()
    {
        while (!m_items.empty())
            m_items.pop_back();
        m_appendedFrom = kNone;
    }
    // Empties the list and hands every object to the caller.
    std::vector<std::unique_ptr<T>> StringListClear()
    {
        std::vector<std::unique_ptr<T>> objects;
        objects.reserve(m_items.size());
        for (Entry &e : m_items)
            objects.push_back(std::move(e.object));
        m_items.clear();
        m_appendedFrom = kNone;
        return objects;
    }

    int IndexOf(const QString &text) const
    {
        for (int i = 0; i < Count(); ++i)
            if (m_items[static_cast<size_t>(i)].text == text)
                return i;
        return -1;
    }
    // Halving search; meaningful for sorted lists.
    bool Exists(const QString &text) const
    {
        const auto appended =
            m_appendedFrom == kNone ? m_items.end() : m_items.begin() + static_cast<std::ptrdiff_t>(m_appendedFrom);
        return std::binary_search(m_items.begin(), appended, text, Less{})
               || std::any_of(appended, m_items.end(), [&text](const Entry &e) { return e.text == text; });
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    struct Less {
        bool operator()(const Entry &a, const QString &b) const { return a.text < b; }
        bool operator()(const QString &a, const Entry &b) const { return a < b.text; }
    };
    static constexpr size_t kNone = static_cast<size_t>(-1);
    std::vector<Entry> m_items;
    // Where the entries appended out of order begin; kNone when there are none.
    size_t m_appendedFrom = kNone;
    bool m_sorted = false;
    bool m_duplicates = true;
};

} // namespace agenda
