/*
 * Opens a FreeType face for each font source, from bytes in memory or through a stream that reads
 * the file on demand. A stream owns its `FontFileReader` from `openStream` until FreeType calls
 * `closeFont`. The faces and the library are released together, both in the destructor and when
 * opening fails.
 */
#include "render/font_faces.h"

#include <memory>
#include <stdexcept>

#include "render/font_file_reader.h"
#include "render/freetype_library.h"

namespace gn::render {
namespace {

unsigned long readFont(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  auto& file = *static_cast<FontFileReader*>(stream->descriptor.pointer);
  // Seeking exactly to the end of the file is allowed; one byte further is not.
  if (count == 0) return offset <= stream->size ? 0 : 1;  // a seek: zero when it is possible
  return file.read(offset, buffer, count);
}

void closeFont(FT_Stream stream) {
  delete static_cast<FontFileReader*>(stream->descriptor.pointer);
  stream->descriptor.pointer = nullptr;
}

/// Opens the font file at `path` as a stream FreeType reads from, into `stream`; false when
/// it cannot be opened.
bool openStream(const std::string& path, FT_StreamRec& stream) {
  auto file = std::make_unique<FontFileReader>(path);
  if (!file->open()) return false;
  stream = {};
  stream.size = static_cast<unsigned long>(file->size());
  // Ownership passes to the stream only after the file has opened; on the early return above, the
  // `unique_ptr` frees the reader.
  stream.descriptor.pointer = file.release();
  stream.read = readFont;
  stream.close = closeFont;  // FreeType calls it when the face is done
  return true;
}

}  // namespace

FontFaces::FontFaces(FontSources sources) : sources_(std::move(sources)) {
  if (const std::string& missing = freetypeLibrary().missing; !missing.empty())
    throw std::runtime_error(missing);
  if (freetypeLibrary().init(&library_) != 0) throw std::runtime_error("cannot start FreeType");
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    const FontSource& source = sources_[i];
    FT_Error error = 0;
    if (source.bytes.empty()) {
      // Allocated separately so that its address stays fixed: FreeType keeps the pointer while the
      // face is open.
      files_[i] = std::make_unique<FT_StreamRec>();
      FT_Open_Args args{};
      args.flags = FT_OPEN_STREAM;
      args.stream = files_[i].get();
      error = openStream(source.path, *files_[i]) ? freetypeLibrary().openFace(library_, &args, 0, &faces_[i])
                                                  : FT_Err_Cannot_Open_Resource;
    } else {
      error = freetypeLibrary().newMemoryFace(library_, source.bytes.data(),
                                              static_cast<FT_Long>(source.bytes.size()), 0, &faces_[i]);
    }
    // The error must be tested first, because `FT_IS_SCALABLE` dereferences the face, which a
    // failed open does not provide.
    if (error != 0 || !FT_IS_SCALABLE(faces_[i])) {
      const std::string what = source.bytes.empty() ? source.path : "a font in memory";
      // The destructor does not run when a constructor throws, so the library has to be released
      // here.
      freetypeLibrary().done(library_);  // closes the faces opened so far
      throw std::runtime_error("cannot open the font " + what);
    }
  }
}

// Runs before the members are destroyed, so the stream records in `files_` still exist while
// FreeType closes the faces.
FontFaces::~FontFaces() { freetypeLibrary().done(library_); }

}  // namespace gn::render
