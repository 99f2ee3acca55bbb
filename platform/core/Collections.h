// The collection classes of the classic class library: growable arrays.
#pragma once

#include "CObject.h"
#include "CString.h"
#include "WinTypes.h"

#include <algorithm>
#include <vector>

// Growable array; indexes are int, as the callers use them.
template <typename T> class CArray {
public:
    // The int cast keeps index arithmetic signed: an empty array has size 0, so GetUpperBound
    // gives -1 and a loop up to it does not run.
    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }
    void SetSize(int size, int growBy = -1)
    {
        (void)growBy;
        // Zero or a negative size empties the array. Growing value-initialises the new elements,
        // so the new slots of a CObArray hold null pointers.
        m_items.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    }
    // The cast turns a negative index into a huge unsigned one, so at() throws std::out_of_range
    // for it just as for an index past the end.
    const T& GetAt(int i) const { return m_items.at(static_cast<std::size_t>(i)); }
    T& ElementAt(int i) { return m_items.at(static_cast<std::size_t>(i)); }
    void SetAt(int i, const T& v) { m_items.at(static_cast<std::size_t>(i)) = v; }
    void SetAtGrow(int i, const T& v)
    {
        if (i >= GetSize())
            SetSize(i + 1);
        m_items[static_cast<std::size_t>(i)] = v;
    }
    T& operator[](int i) { return ElementAt(i); }
    const T& operator[](int i) const { return GetAt(i); }
    int Add(const T& v)
    {
        m_items.push_back(v);
        return GetUpperBound();
    }
    void InsertAt(int i, const T& v, int count = 1)
    {
        // A position outside the array is moved to its nearest end, and a negative count inserts
        // nothing.
        i = std::clamp(i, 0, GetSize());
        m_items.insert(m_items.begin() + i, static_cast<std::size_t>(std::max(count, 0)), v);
    }
    void RemoveAt(int i, int count = 1)
    {
        if (i < 0 || i >= GetSize() || count <= 0)
            return;
        // Clipped to the size: with 5 elements, i = 3 and count = 10, end is 5 and two elements
        // go.
        const int end = std::min(GetSize(), i + count);
        m_items.erase(m_items.begin() + i, m_items.begin() + end);
    }
    void RemoveAll() { m_items.clear(); }
    void Append(const CArray& other) { m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end()); }
    void Copy(const CArray& other) { m_items = other.m_items; }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<T> m_items;
};

using CObArray = CArray<CObject*>;
using CStringArray = CArray<CString>;
