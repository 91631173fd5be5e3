// Unit tests of a site's place: degrees, coordinates that are no degrees,
// decimal commas and, when the build has PROJ, coordinates reprojected.
#include "batch/records/site_place.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "batch/common/batch_failure.h"
#include "record/codes.h"
#include "record/test_records.h"

namespace floodfreq::batch {
namespace {

using record::testing::sample_site;
using record::testing::SampleRun;

TEST(SitePlace, DegreesOnly) {
  const SampleRun run;
  const struct {
    std::string latitude, longitude;
    bool point;
    std::string_view warning;
  } cases[] = {
      {"39.5", "-77.25", true, ""},
      {" -90 ", "180", true, ""},
      {"+39.5", "+1", true, ""},
      {"90.01", "0", false, record::kCoordinatesNotDegrees},
      {"0", "-180.5", false, record::kCoordinatesNotDegrees},
      {"4376543.2", "1298765.4", false, record::kCoordinatesNotDegrees},
      {"", "1", false, ""},
      {"1,5", "2", false, ""},
      {"nan", "1", false, ""},
      {"1", "inf", false, ""},
      {"1e1", "2x", false, ""},
  };
  for (const auto& c : cases) {
    api::SiteRow site = sample_site();
    site.inputs[*run.columns.latitude] = c.latitude;
    site.inputs[*run.columns.longitude] = c.longitude;
    const SitePlace place = place_site(site, run.columns);
    EXPECT_EQ(place.point.has_value(), c.point) << c.latitude << " " << c.longitude;
    EXPECT_EQ(place.warning, c.warning) << c.latitude << " " << c.longitude;
  }
  api::SiteColumns commas = run.columns;
  commas.decimal_mark = api::DecimalMark::Comma;
  api::SiteRow site = sample_site();
  site.inputs[*run.columns.latitude] = "39,5";
  site.inputs[*run.columns.longitude] = "-77,25";
  EXPECT_EQ(place_site(site, commas).point, (std::array<double, 2>{-77.25, 39.5}));
}

TEST(SitePlace, ProjectedCoordinatesReprojected) {
  if (!reprojection_available()) {
    EXPECT_THROW(Reprojection(2248), BatchFailure);
    GTEST_SKIP() << "built without PROJ";
  }
  // Maryland State Plane, US feet (NAD83): the first site of the GIS
  // export, as cs2cs EPSG:4326 EPSG:2248 gives it.
  const Reprojection maryland(2248);
  const auto point = maryland.degrees(815799.705, 727571.748);
  ASSERT_TRUE(point);
  EXPECT_NEAR((*point)[0], -78.7634, 1e-6);
  EXPECT_NEAR((*point)[1], 39.6512, 1e-6);
  const Reprojection wgs84(4326);
  EXPECT_EQ(wgs84.degrees(-77.25, 39.5), (std::array<double, 2>{-77.25, 39.5}));
  EXPECT_FALSE(wgs84.degrees(500.0, 39.5));
  EXPECT_THROW(Reprojection(999999), BatchFailure);

  const SampleRun run;
  api::SiteRow site = sample_site();
  site.inputs[*run.columns.latitude] = "727571.748";
  site.inputs[*run.columns.longitude] = "815799.705";
  EXPECT_EQ(place_site(site, run.columns, &maryland).point, point);
  // UTM zone 18N: a point far beyond its zone has no longitude and latitude.
  const Reprojection utm(26918);
  site.inputs[*run.columns.latitude] = "4000000";
  site.inputs[*run.columns.longitude] = "50000000";
  const SitePlace beyond = place_site(site, run.columns, &utm);
  EXPECT_FALSE(beyond.point);
  EXPECT_EQ(beyond.warning, record::kCoordinatesNotReprojected);
}

// An environment variable set for the life of the object, then put back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SitePlace, ReprojectedFromInstalledGridsOnly) {
  if (!reprojection_available()) GTEST_SKIP() << "built without PROJ";
  // PROJ told to fetch its grids from a server that is not there: with the
  // network in use it picks a transformation whose grid it then cannot
  // fetch, and the site has no place.
  const ScopedVariable network("PROJ_NETWORK", "ON");
  const ScopedVariable server("PROJ_NETWORK_ENDPOINT", "http://127.0.0.1:9");
  const Reprojection maryland(2248);
  const auto point = maryland.degrees(815799.705, 727571.748);
  ASSERT_TRUE(point);
  EXPECT_NEAR((*point)[0], -78.7634, 1e-6);
  EXPECT_NEAR((*point)[1], 39.6512, 1e-6);
}

}  // namespace
}  // namespace floodfreq::batch
