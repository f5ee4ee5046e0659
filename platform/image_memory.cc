#include "platform/image_memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace pavodin {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;

}  // namespace

ImageMemory::ImageMemory(size_t bytes) {
  if (bytes == 0 || bytes > SIZE_MAX - 2 * kHugePage) return;
  const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  // One huge page more than needed, so an aligned run of them fits.
  void* mapping = mmap(nullptr, rounded + kHugePage, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) return;
  mapping_ = mapping;
  mapping_size_ = rounded + kHugePage;
  const uintptr_t start = reinterpret_cast<uintptr_t>(mapping);
  const uintptr_t aligned = (start + kHugePage - 1) & ~(uintptr_t{kHugePage} - 1);
  data_ = reinterpret_cast<void*>(aligned);
  size_ = bytes;
  // Only advice: without huge pages the memory is as good, only slower to map.
  madvise(data_, rounded, MADV_HUGEPAGE);
}

ImageMemory::~ImageMemory() {
  if (mapping_) munmap(mapping_, mapping_size_);
}

}  // namespace pavodin
