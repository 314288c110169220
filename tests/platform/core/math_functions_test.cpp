// Every build computes sin, cos, atan2, pow, ... with the game's own copy of the functions (third_party/musl_math),
// the browser build's C library: a run is decided by their last bits, so the desktop's C library must not answer
// any call of the game's or of the shared Bullet libraries (which bind by name at load time, like this test).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string ImageOf(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return "(no image)";
  return info.dli_fname;
}

TEST(MathFunctions, EveryOneCalledByTheGameOrBulletIsTheExecutablesOwn) {
  const std::string executable = ImageOf(reinterpret_cast<const void*>(&ImageOf));
  for (const char* name : {"sinf", "cosf", "tanf", "sincosf", "asinf", "acosf", "atanf", "atan2f", "powf", "expf",
                           "exp2f", "logf", "log2f", "hypotf", "fmodf", "sin", "cos", "tan", "sincos", "acos",
                           "asin", "atan2", "pow", "exp2", "log", "fmod"}) {
    const void* found = dlsym(RTLD_DEFAULT, name);
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(ImageOf(found), executable) << name << " comes from the C library";
  }
}

}  // namespace
