#pragma once

#include <memory>
#include <string>

#include "dcor/records.h"

namespace reference {

/// The image, loaded from its file, and its exports.
class image {
  std::unique_ptr<void, void (*)(void*)> library_;

 public:
  /// Throws std::runtime_error when the file cannot be loaded or lacks an export.
  explicit image(const std::string& path);

  decltype(::zqextent)* const zqextent;
  decltype(::zqextver)* const zqextver;
  decltype(::zqvemra)* const zqvemra;
  decltype(::zqvercn1)* const zqvercn1;
};

/// One instance of the extension, ready to compute, with all that it stands on.
class instance {
 public:
  /// Throws std::runtime_error when the image cannot be loaded or the instance not created.
  instance(host_table& host, const std::string& image_path);
  instance(const instance&) = delete;
  instance& operator=(const instance&) = delete;
  ~instance();

  vemra_instance_ops* handle() const { return handle_; }
  vemra_options default_options() const;
  vemra_status compute(const vemra_matrix& x, const vemra_matrix& y, const vemra_options& options,
                       vemra_stats& stats, vemra_pvalue& pvalue) const;

 private:
  image image_;
  vemra_extension* extension_ = nullptr;
  vemra_instance_ops* handle_ = nullptr;
};

}  // namespace reference
