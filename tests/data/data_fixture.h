#pragma once
/// A fresh preference store and no level set for every test of the data floor.
#include <gtest/gtest.h>

#include <memory>

#include "data/data_container.h"
#include "data/json_file_system.h"
#include "runtime/store/prefs.h"

namespace test {

class DataTest : public testing::Test {
 protected:
  void SetUp() override {
    rt::Prefs::OpenInMemory();
    DataContainer<Data::Root>::Reset();
    Data::JsonFileSystem::SetFileSystem(std::make_shared<Data::ResourceFileSystem>());
  }
  void TearDown() override {
    DataContainer<Data::Root>::Reset();
    rt::Prefs::OpenInMemory();
  }
  static rt::PrefStore& Store() { return rt::Prefs::Get(); }
};

}  // namespace test
