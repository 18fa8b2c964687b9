#pragma once
// A picture: an image file drawn on the form, or a plain sunken panel when
// it has none.

#include <filesystem>

#include "platform/ui/control.h"

namespace ui {

class Picture : public Control {
 public:
  explicit Picture(Text name);

  const std::filesystem::path& image() const { return image_; }
  void set_image(std::filesystem::path file);
  // Size in pixels the layout reserves; 0 lets it follow the image.
  int width() const { return width_; }
  int height() const { return height_; }
  void set_size(int width, int height) { width_ = width; height_ = height; }
  bool takes_focus() const override { return false; }

 protected:
  const automation::Dispatcher& member_table() const override;

 private:
  std::filesystem::path image_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace ui
