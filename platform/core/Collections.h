// The collection classes of the classic class library: growable arrays and POSITION lists.
#pragma once

#include "CObject.h"
#include "CString.h"
#include "WinTypes.h"

#include <algorithm>
#include <vector>

// Growable array; indexes are int, as the callers use them.
template <typename T> class CArray {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }
    void SetSize(int size, int growBy = -1)
    {
        (void)growBy;
        m_items.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    }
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
        i = std::clamp(i, 0, GetSize());
        m_items.insert(m_items.begin() + i, static_cast<std::size_t>(std::max(count, 0)), v);
    }
    void RemoveAt(int i, int count = 1)
    {
        if (i < 0 || i >= GetSize() || count <= 0)
            return;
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
using CPtrArray = CArray<void*>;
using CStringArray = CArray<CString>;
using CDWordArray = CArray<DWORD>;
using CUIntArray = CArray<UINT>;
using CWordArray = CArray<WORD>;
using CByteArray = CArray<BYTE>;

struct __POSITION {};
using POSITION = __POSITION*;

// Doubly linked list addressed by POSITION handles.
template <typename T> class CList {
    struct Node : __POSITION {
        T value;
        Node* prev = nullptr;
        Node* next = nullptr;
        explicit Node(const T& v) : value(v) {}
    };

public:
    CList() = default;
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    ~CList() { RemoveAll(); }

    int GetCount() const { return m_count; }
    int GetSize() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    POSITION GetHeadPosition() const { return m_head; }
    POSITION GetTailPosition() const { return m_tail; }
    T& GetHead() { return m_head->value; }
    T& GetTail() { return m_tail->value; }
    T& GetNext(POSITION& pos)
    {
        Node* n = static_cast<Node*>(pos);
        pos = n->next;
        return n->value;
    }
    T& GetPrev(POSITION& pos)
    {
        Node* n = static_cast<Node*>(pos);
        pos = n->prev;
        return n->value;
    }
    T& GetAt(POSITION pos) { return static_cast<Node*>(pos)->value; }
    void SetAt(POSITION pos, const T& v) { static_cast<Node*>(pos)->value = v; }
    POSITION AddTail(const T& v)
    {
        Node* n = new Node(v);
        n->prev = m_tail;
        (m_tail ? m_tail->next : m_head) = n;
        m_tail = n;
        ++m_count;
        return n;
    }
    POSITION AddHead(const T& v)
    {
        Node* n = new Node(v);
        n->next = m_head;
        (m_head ? m_head->prev : m_tail) = n;
        m_head = n;
        ++m_count;
        return n;
    }
    POSITION InsertAfter(POSITION pos, const T& v)
    {
        Node* at = static_cast<Node*>(pos);
        if (!at || at == m_tail)
            return AddTail(v);
        Node* n = new Node(v);
        n->prev = at;
        n->next = at->next;
        at->next->prev = n;
        at->next = n;
        ++m_count;
        return n;
    }
    POSITION InsertBefore(POSITION pos, const T& v)
    {
        Node* at = static_cast<Node*>(pos);
        if (!at || at == m_head)
            return AddHead(v);
        Node* n = new Node(v);
        n->next = at;
        n->prev = at->prev;
        at->prev->next = n;
        at->prev = n;
        ++m_count;
        return n;
    }
    T RemoveHead()
    {
        T v = m_head->value;
        RemoveAt(m_head);
        return v;
    }
    T RemoveTail()
    {
        T v = m_tail->value;
        RemoveAt(m_tail);
        return v;
    }
    void RemoveAt(POSITION pos)
    {
        Node* n = static_cast<Node*>(pos);
        (n->prev ? n->prev->next : m_head) = n->next;
        (n->next ? n->next->prev : m_tail) = n->prev;
        delete n;
        --m_count;
    }
    void RemoveAll()
    {
        for (Node* n = m_head; n;) {
            Node* next = n->next;
            delete n;
            n = next;
        }
        m_head = m_tail = nullptr;
        m_count = 0;
    }
    POSITION Find(const T& v, POSITION after = nullptr) const
    {
        for (Node* n = after ? static_cast<Node*>(after)->next : m_head; n; n = n->next)
            if (n->value == v)
                return n;
        return nullptr;
    }
    POSITION FindIndex(int index) const
    {
        if (index < 0)
            return nullptr;
        Node* n = m_head;
        while (n && index-- > 0)
            n = n->next;
        return n;
    }

private:
    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
};

using CObList = CList<CObject*>;
using CPtrList = CList<void*>;
using CStringList = CList<CString>;
