#ifndef PAVODIN_PLATFORM_IMAGE_MEMORY_H_
#define PAVODIN_PLATFORM_IMAGE_MEMORY_H_

#include <cstddef>

// Zeroed memory for a large image, such as the console window's whole grid
// (about 5 MB at a desktop's size). Fresh memory is mapped page by page as
// it is first written, and on virtual machines each 4 KB page costs several
// microseconds: a window's first picture waited more than 10 ms for it. This
// memory is aligned to 2 MB and offered to the kernel for huge pages, so a
// few faults map it all; where the kernel does not give huge pages it is
// ordinary memory.

namespace pavodin {

class ImageMemory {
 public:
  // Null data when the memory cannot be had.
  explicit ImageMemory(size_t bytes);
  ~ImageMemory();

  ImageMemory(const ImageMemory&) = delete;
  ImageMemory& operator=(const ImageMemory&) = delete;

  void* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  void* mapping_ = nullptr;
  size_t mapping_size_ = 0;
  void* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_IMAGE_MEMORY_H_
