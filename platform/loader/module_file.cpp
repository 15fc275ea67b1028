/*
 * Judges a module file through one descriptor, by reading it and never mapping it. The checks
 * build on each other: a regular file gives a reliable size, the ELF header gives the program
 * header table, the table gives the segments, and the note segments are searched for the stamp.
 * Each range is tested against the file size before it is read, so the order matters. The
 * descriptor overload leaves its descriptor open for the caller; the path overload closes the one
 * it opened.
 */
#include "loader/module_file.h"

#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "files/read_file.h"
#include "loader/module_stamp.h"

namespace gn {
namespace {

/// Notes larger than this are not the stamp's; the file is not read that far.
constexpr std::uint64_t kMaxNoteSegment = 64 * 1024;

// Rounds up to a multiple: with alignment 4, 5 becomes 8 and 8 stays 8. The alignment must not be
// zero.
std::uint64_t alignedUp(std::uint64_t n, std::uint64_t alignment) {
  return (n + alignment - 1) / alignment * alignment;
}

/// Whether the notes of one PT_NOTE segment hold the stamp note; `found` tells whether they
/// hold one at all.
bool notesHoldStamp(const std::vector<char>& notes, std::uint64_t alignment, std::string_view stamp,
                    bool& found) {
  std::uint64_t at = 0;
  while (at + 12 <= notes.size()) {
    std::uint32_t header[3];
    std::memcpy(header, notes.data() + at, sizeof header);
    const std::uint64_t nameAt = at + 12;
    const std::uint64_t descriptionAt = nameAt + alignedUp(header[0], alignment);
    const std::uint64_t end = descriptionAt + alignedUp(header[1], alignment);
    // Tests the unpadded size, so the last note may end without its padding. This covers the name
    // as well, which lies before the description, and 32-bit sizes cannot wrap these 64-bit sums.
    if (descriptionAt + header[1] > notes.size()) return false;
    const std::string_view name(notes.data() + nameAt, header[0]);
    if (name == module_stamp::kNoteName && header[2] == module_stamp::kNoteType) {
      found = true;
      // The first stamp note decides. A different stamp returns false with `found` set, which the
      // caller tells apart from no stamp at all.
      return std::string_view(notes.data() + descriptionAt, header[1]) == stamp;
    }
    at = end;
  }
  return false;
}

}  // namespace

int openModuleFile(const std::string& path) { return files::openForReading(path); }

ModuleFileCheck checkModuleFile(const std::string& path, std::string_view interfaceStamp) {
  const int fd = openModuleFile(path);
  const ModuleFileCheck verdict = checkModuleFile(fd, interfaceStamp);
  if (fd >= 0) close(fd);
  return verdict;
}

ModuleFileCheck checkModuleFile(int fd, std::string_view interfaceStamp) {
  struct stat facts {};
  if (fd < 0 || fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode)) return ModuleFileCheck::NotARegularFile;
  const auto size = static_cast<std::uint64_t>(facts.st_size);

  Elf64_Ehdr header{};
  if (!files::readAt(fd, 0, &header, sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_type != ET_DYN ||
      header.e_phentsize != sizeof(Elf64_Phdr)) {
    return ModuleFileCheck::NotAWholeSharedObject;
  }
  const std::uint64_t tableSize = std::uint64_t{header.e_phnum} * sizeof(Elf64_Phdr);
  // Compared by subtraction because adding a huge offset could wrap. With 1000 bytes, an offset of
  // 900 and three 56-byte entries, 168 exceeds the remaining 100 and the file is refused.
  if (header.e_phoff > size || tableSize > size - header.e_phoff)
    return ModuleFileCheck::NotAWholeSharedObject;
  std::vector<Elf64_Phdr> segments(header.e_phnum);
  if (!files::readAt(fd, header.e_phoff, segments.data(), tableSize))
    return ModuleFileCheck::NotAWholeSharedObject;
  for (const Elf64_Phdr& segment : segments) {
    if (segment.p_type != PT_LOAD && segment.p_type != PT_NOTE) continue;
    if (segment.p_offset > size || segment.p_filesz > size - segment.p_offset) {
      return ModuleFileCheck::NotAWholeSharedObject;
    }
  }

  bool stamped = false;
  for (const Elf64_Phdr& segment : segments) {
    if (segment.p_type != PT_NOTE || segment.p_filesz > kMaxNoteSegment) continue;
    std::vector<char> notes(segment.p_filesz);
    if (!files::readAt(fd, segment.p_offset, notes.data(), notes.size()))
      return ModuleFileCheck::NotAWholeSharedObject;
    // Any alignment other than 8, zero included, counts as 4, which also keeps the divisor in
    // `alignedUp` from being zero.
    if (notesHoldStamp(notes, segment.p_align == 8 ? 8 : 4, interfaceStamp, stamped)) {
      return ModuleFileCheck::Loadable;
    }
    if (stamped) return ModuleFileCheck::OtherInterface;
  }
  return ModuleFileCheck::NoStamp;
}

}  // namespace gn
