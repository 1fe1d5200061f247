// The slot of the cloud storage that the start-up plugs in.
#include "platform/cloud_storage.h"

namespace Kestrune {
namespace {

std::shared_ptr<CloudStorage>& Storage() {
  static std::shared_ptr<CloudStorage> storage;
  return storage;
}

}  // namespace

CloudStorage* CloudStorage::Current() { return Storage().get(); }
void CloudStorage::Install(std::shared_ptr<CloudStorage> storage) { Storage() = std::move(storage); }

}  // namespace Kestrune
