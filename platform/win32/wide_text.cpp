/*
 * Converts text between UTF-16 string types and Windows wide strings by reusing the same code
 * units, and between UTF-8 and wide strings using the Win32 two-pass pattern: ask for the output
 * size, then fill a buffer of that size. Empty, oversized or unconvertible input yields an empty
 * result.
 */
#include "platform/win32/wide_text.h"

#include <windows.h>

#include <climits>

namespace tarvolin::win32 {

// The reinterpret casts below are valid only because both character types share this unit size.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 units");

std::wstring ToWide(std::u16string_view text) {
  return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

std::u16string FromWide(std::wstring_view text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.data()), text.size());
}

std::wstring WideFromUtf8(std::string_view text) {
  // The Win32 conversion calls take int lengths, so input longer than INT_MAX returns empty rather
  // than being truncated.
  if (text.empty() || text.size() > INT_MAX) return {};
  const int length = static_cast<int>(text.size());
  // Passing an explicit length rather than -1 means no terminator is counted, so the result has no
  // trailing null.
  const int needed = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  if (needed <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(needed), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), needed);
  return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int length = static_cast<int>(text.size());
  const int needed =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return {};
  std::string narrow(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), length, narrow.data(), needed, nullptr, nullptr);
  return narrow;
}

}  // namespace tarvolin::win32
