#pragma once

// TXStringlist: a list of texts, each with an object that the list owns. Clearing
// the list or freeing an entry (AtFree) releases the object; Delete hands the
// object back to the caller instead. The list may be kept sorted by text, with or
// without duplicates.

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
        auto it = std::upper_bound(m_items.begin(), m_items.end(), text,
                                   [](const QString &t, const Entry &e) { return t < e.text; });
        if (!m_duplicates && it != m_items.begin() && std::prev(it)->text == text)
            return -1;
        const auto at = it - m_items.begin();
        m_items.insert(it, Entry{text, std::move(object)});
        return static_cast<int>(at);
    }
    void Insert(int i, const QString &text, std::unique_ptr<T> object = nullptr)
    {
        m_items.insert(m_items.begin() + std::clamp(i, 0, Count()), Entry{text, std::move(object)});
    }

    // Removes entry i and gives its object to the caller.
    std::unique_ptr<T> Delete(int i)
    {
        if (i < 0 || i >= Count())
            return nullptr;
        std::unique_ptr<T> o = std::move(m_items[static_cast<size_t>(i)].object);
        m_items.erase(m_items.begin() + i);
        return o;
    }
    // Removes entry i and releases its object; a bad index is ignored.
    void AtFree(int i) { Delete(i); }

    void Clear()
    {
        while (!m_items.empty())
            m_items.pop_back();
    }
    // Empties the list and hands every object to the caller.
    std::vector<std::unique_ptr<T>> StringListClear()
    {
        std::vector<std::unique_ptr<T>> objects;
        objects.reserve(m_items.size());
        for (Entry &e : m_items)
            objects.push_back(std::move(e.object));
        m_items.clear();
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
    bool Exists(const QString &text) const { return std::binary_search(m_items.begin(), m_items.end(), text, Less{}); }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    struct Less {
        bool operator()(const Entry &a, const QString &b) const { return a.text < b; }
        bool operator()(const QString &a, const Entry &b) const { return a < b.text; }
    };
    std::vector<Entry> m_items;
    bool m_sorted = false;
    bool m_duplicates = true;
};

} // namespace agenda
