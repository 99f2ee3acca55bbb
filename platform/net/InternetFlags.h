// Request, header and query flags of the internet session classes. Nothing is cached and no
// redirect is ever followed by the layer, so RELOAD, EXISTING_CONNECT and NO_AUTO_REDIRECT are taken
// and change nothing; SECURE makes the connection TLS with certificate verification.
#pragma once

#include "platform/core/WinTypes.h"

inline constexpr DWORD INTERNET_FLAG_RELOAD = 0x80000000;
inline constexpr DWORD INTERNET_FLAG_EXISTING_CONNECT = 0x20000000;
inline constexpr DWORD INTERNET_FLAG_SECURE = 0x00800000;
inline constexpr DWORD INTERNET_FLAG_NO_AUTO_REDIRECT = 0x00200000;
inline constexpr DWORD INTERNET_OPEN_TYPE_PRECONFIG = 0;

inline constexpr DWORD HTTP_ADDREQ_FLAG_ADD_IF_NEW = 0x10000000;

inline constexpr DWORD HTTP_QUERY_CONTENT_LENGTH = 5;
inline constexpr DWORD HTTP_QUERY_STATUS_CODE = 19;
inline constexpr DWORD HTTP_QUERY_RAW_HEADERS_CRLF = 22;
inline constexpr DWORD HTTP_QUERY_FLAG_NUMBER = 0x20000000;

inline constexpr DWORD HTTP_STATUS_OK = 200;
inline constexpr DWORD HTTP_STATUS_MOVED = 301;
inline constexpr DWORD HTTP_STATUS_REDIRECT = 302;
inline constexpr DWORD HTTP_STATUS_REDIRECT_METHOD = 303;
inline constexpr DWORD HTTP_STATUS_DENIED = 401;
