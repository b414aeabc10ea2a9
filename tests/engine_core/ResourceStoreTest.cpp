// Reading resources: files come back byte for byte, whatever they hold.

#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/ResourceStore.h"
#include "tests/support/EngineFixture.h"

namespace qf {
namespace {

// Points the process-wide store at a temporary folder for one test and puts the former root back
// afterwards, so that other tests find the store as it was.
class ResourceStoreTest : public ::testing::Test {
 protected:
  // The old root is saved in the initializer list, before the body replaces it.
  ResourceStoreTest() : previous_(ResourceStore::Instance().root()) {
    ResourceStore::Instance().SetRoot(folder.path());
  }
  ~ResourceStoreTest() override { ResourceStore::Instance().SetRoot(previous_); }
  // Binary mode keeps "\r\n" and zero bytes as they are. The stream is a temporary, so the file is
  // closed by the end of the statement and can be read straight away.
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder.path() / name, std::ios::binary) << bytes;
  }
  // The destructor body runs before members are destroyed, so the store leaves this folder while
  // it still exists.
  test::TempFolder folder;

 private:
  std::filesystem::path previous_;
};

TEST_F(ResourceStoreTest, BytesAndTextComeBackExactly) {
  std::string binary;
  // 31 is odd, so any 256 steps in a row run through all byte values.
  for (int i = 0; i < 70000; ++i) binary.push_back(static_cast<char>(i * 31));  // NULs and every byte value
  Write("Blob.bytes", binary);
  Write("Empty.txt", "");
  Write("Note.txt", "青峰\r\n");
  ResourceStore& store = ResourceStore::Instance();
  const auto bytes = store.LoadBytes("Blob", {".bytes"});
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), binary);
  EXPECT_EQ(store.LoadText("Blob"), binary);
  // An empty file must give an empty string, which is different from the missing value returned
  // when there is no file.
  EXPECT_EQ(store.LoadText("Empty"), std::string());
  EXPECT_EQ(store.LoadText("Note"), "青峰\r\n");
  EXPECT_FALSE(store.LoadText("Missing").has_value());
  EXPECT_FALSE(store.LoadBytes("Missing", {".bytes", ""}).has_value());
}

TEST_F(ResourceStoreTest, APicturesSizeIsReadWithoutDecodingIt) {
  // The header of a 3 x 2 PNG is all it takes; the rest of this file is not a picture at all.
  const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0,   0,   13,
                                  'I',  'H', 'D', 'R', 0,    0,    0,    3,    0,    0,   0,   2,
                                  8,    6,   0,   0,   0,    0x12, 0x34, 0x56, 0x78, 'n', 'o', 't',
                                  ' ',  'a', ' ', 'p', 'i',  'c',  't',  'u',  'r',  'e'};
  // The length is passed explicitly because the array contains zero bytes, at which a plain C
  // string would end.
  Write("Header.png", std::string(reinterpret_cast<const char*>(header), sizeof header));
  Write("Text.png", "plain text");
  ResourceStore& store = ResourceStore::Instance();
  EXPECT_EQ(store.ImageSize("Header"), (std::pair<int, int>{3, 2}));
  EXPECT_FALSE(store.ImageSize("Text").has_value());
  EXPECT_FALSE(store.ImageSize("Missing").has_value());
  // Captures the log from here on, for the error expected from LoadImage.
  LogCapture logs;
  EXPECT_FALSE(store.LoadImage("Header").has_value()) << "decoding finds the broken body";
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "cannot be decoded"));
}

}  // namespace
}  // namespace qf
