/*
 * Loads a shared library with the platform's loader, looks up four exports by name, and uses them
 * to obtain an extension and one instance of it. The host table goes to `zqextent` first, then
 * `zqvemra` yields the extension, which creates the handle that serves options and computations.
 * Teardown runs the other way, and the library is closed last.
 */
#include "reference_host/image.h"

#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace reference {
namespace {

#ifdef _WIN32
void* open_library(const char* path) { return LoadLibraryA(path); }
void close_library(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }
void* find_symbol(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
std::string last_error() { return "error " + std::to_string(GetLastError()); }
#else
// RTLD_NOW resolves the library's functions at once, so an unresolved one fails here and not at
// its first call.
void* open_library(const char* path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }
void close_library(void* library) { dlclose(library); }
void* find_symbol(void* library, const char* name) { return dlsym(library, name); }
std::string last_error() { return dlerror(); }
#endif

void* load(const std::string& path) {
  if (void* library = open_library(path.c_str())) return library;
  // Read before anything else calls the system, which could replace the stored error.
  const std::string reason = last_error();
  throw std::runtime_error("cannot load " + path + ": " + reason);
}

template <class Function>
Function* find_export(void* library, const std::string& name) {
  void* symbol = find_symbol(library, name.c_str());
  if (!symbol) throw std::runtime_error("the image does not export " + name);
  return reinterpret_cast<Function*>(symbol);
}

}  // namespace

// `library_` is declared first, so it is set before the lookups that read it, and a lookup that
// throws still closes the library.
image::image(const std::string& path)
    : library_(load(path), close_library),
      zqextent(find_export<decltype(::zqextent)>(library_.get(), "zqextent")),
      zqextver(find_export<decltype(::zqextver)>(library_.get(), "zqextver")),
      zqvemra(find_export<decltype(::zqvemra)>(library_.get(), "zqvemra")),
      zqvercn1(find_export<decltype(::zqvercn1)>(library_.get(), "zqvercn1")) {}

instance::instance(host_table& host, const std::string& image_path) : image_(image_path) {
  image_.zqextent(&host);
  extension_ = image_.zqvemra(&host, nullptr);
  if (!extension_) throw std::runtime_error("cannot create the extension");

  handle_ = extension_->create_instance(extension_);
  // A constructor that throws gets no destructor call, so the extension is destroyed by hand here;
  // `image_` is a finished member and unloads itself.
  if (!handle_) {
    extension_->destroy(extension_);
    throw std::runtime_error("cannot create an instance");
  }
}

// `image_` is destroyed after this body, so the library's code is still loaded for both calls.
instance::~instance() {
  handle_->destroy(&handle_);
  extension_->destroy(extension_);
}

vemra_options instance::default_options() const {
  vemra_options options{};
  handle_->defaults(handle_, &options);
  return options;
}

vemra_status instance::compute(const vemra_matrix& x, const vemra_matrix& y,
                               const vemra_options& options, vemra_stats& stats,
                               vemra_pvalue& pvalue) const {
  return handle_->compute(handle_, &x, &y, &options, &stats, &pvalue);
}

}  // namespace reference
