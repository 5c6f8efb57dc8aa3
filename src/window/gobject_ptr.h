// Owning pointers for GLib objects, buffers and errors.
#pragma once

#include <glib-object.h>

#include <memory>

namespace tj {

struct GObjectUnref {
  void operator()(gpointer p) const {
    if (p) g_object_unref(p);
  }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GFree {
  void operator()(gpointer p) const { g_free(p); }
};
using GCharPtr = std::unique_ptr<char, GFree>;

// Owns a pointer freed by one function (boxed types, errors, byte buffers).
template <auto Free>
struct FreeWith {
  template <typename T>
  void operator()(T* p) const {
    if (p) Free(p);
  }
};
using GErrorPtr = std::unique_ptr<GError, FreeWith<g_error_free>>;
using GBytesPtr = std::unique_ptr<GBytes, FreeWith<g_bytes_unref>>;

}  // namespace tj
