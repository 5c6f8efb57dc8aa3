/*
 * Turns a ProjectError into the Indonesian message for the user: its kind picks the sentence, and
 * its detail, number or SQLite code completes or changes it.
 */
#include <sqlite3.h>

#include "store/result.h"

namespace tj {
namespace {

// What the user can do about it, not the library's English.
constexpr const char* kDiskFull =
    "Disk penuh: file proyek tidak bisa ditulis. Kosongkan ruang di disk itu (atau simpan ke "
    "disk lain), lalu simpan lagi.";

}  // namespace

std::string project_error_text(const ProjectError& error) {
  switch (error.kind) {
    case ProjectErrorKind::NotFound:
      return "File tidak ditemukan: " + error.detail;
    case ProjectErrorKind::NotProject:
      return "File ini bukan file proyek Taksora Jalantara (.taksorajt).";
    case ProjectErrorKind::SiblingEdition:
      return "File ini adalah proyek Taksora Gedungara (.taksora). Database AHSP-nya berbeda, jadi "
             "tidak bisa dibuka di Taksora Jalantara. Buka dengan aplikasi Taksora Gedungara.";
    case ProjectErrorKind::NewerFormat:
      return "File proyek dibuat dengan versi aplikasi yang lebih baru (format " +
             std::to_string(error.number) + "). Perbarui aplikasi Taksora Jalantara.";
    case ProjectErrorKind::DestinationOccupied:
      return "Lokasi tujuan sudah berisi data lain.";
    case ProjectErrorKind::Io:
      return "Gagal mengakses file: " + error.detail;
    case ProjectErrorKind::Database:
      // Extended SQLite codes keep the primary code in their low byte, so the mask catches every
      // variant of a full disk; the detail is then left out.
      if ((error.sqlite_code & 0xFF) == SQLITE_FULL) return kDiskFull;
      return "Gagal membaca/menulis file proyek: " + error.detail;
  }
  // Reached when the kind matches no case. Without a default label, compilers can warn about an
  // enumerator the switch lacks, and this return keeps such a value from running off the end.
  return "Gagal membaca/menulis file proyek: " + error.detail;
}

}  // namespace tj
