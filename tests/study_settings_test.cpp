/*
 * Checks the comma-separated fields by which StudySettings describes a study: the model's
 * fingerprint, start, goal, robot size, visibility rule, evaporation and stopping criteria, then a
 * colony's keys and the numbers of a part. Options are turned into inputs by InputsFor under a
 * fixed locale and compared as whole strings, so the order of the columns and the empty ones count
 * too.
 */
#include "study/run/study_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/locale.h"
#include "seams.h"
#include "study/run/search_setup.h"

namespace antpath {

namespace {

const NumberLocale kPointLocale{".", ",", "d.M.yyyy"};

/// 20 x 20 with one obstacle; its fingerprint is FNV-1a of "20 20 4 4 8 12", worked out apart.
tYard Model(float top = 12) {
  // The top edge is a parameter so that the fingerprint test can move one edge and nothing else.
  tYard model(20, 20);
  model.AddBlock(4, 4, 8, top);
  return model;
}
constexpr const char* kFingerprint = "51a5280716c9e1ba";

StudyOptions Options() {
  StudyOptions options;
  options.startX = options.startY = "1";
  options.goalX = options.goalY = "19";
  options.cycles = "100";
  return options;
}

TEST(StudySettings, FieldsHoldTheValuesTheRunsRead) {
  const ScopedLocale point{kPointLocale};
  struct Case {
    const char* name;
    StudyOptions options;
    Visibility visibility;
    const char* fields;
  };
  // Values are written, not the typed texts: "+1" becomes 1, "019" becomes 19 and "0.50" becomes
  // 0.5. Differently typed but equal settings therefore give equal fields.
  StudyOptions typed = Options();
  typed.startX = "+1";
  typed.goalY = "019";
  typed.robot = "0.50";
  typed.evaporation = "0.9";
  typed.goalHits = "7";
  typed.timeMs = "250";
  StudyOptions timeOnly = Options();
  // A criterion that is not set keeps its column, left empty: "1,,,30" is evaporation 1, no
  // cycles, no goal hits, 30 ms.
  timeOnly.cycles.reset();
  timeOnly.timeMs = "30";
  const Case cases[] = {
      {"the window's defaults and cycles", Options(), Visibility::kRectangle,
       "51a5280716c9e1ba,1,1,19,19,1,rectangle,1,100,,"},
      {"texts as the window reads them, every criterion", typed, Visibility::kExact,
       "51a5280716c9e1ba,1,1,19,19,0.5,exact,0.9,100,7,250"},
      {"a time limit alone", timeOnly, Visibility::kRectangle,
       "51a5280716c9e1ba,1,1,19,19,1,rectangle,1,,,30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StudySettings settings(Model(), InputsFor(c.options, "1"), c.visibility, {});
    EXPECT_EQ(settings.Fields(""), c.fields);
  }
}

TEST(StudySettings, EveryColonyEndsItsFieldsWithItsKeys) {
  const ScopedLocale point{kPointLocale};
  const std::vector<StudyColony> colonies = {ParseColony("rule"),
                                             ParseColony("greedy:q0=1,restart=5")};
  const StudySettings settings(Model(), InputsFor(Options(), "1"), Visibility::kRectangle,
                               colonies);
  // Three commas at the end: two close the empty columns for goal hits and time, the third
  // separates the colony's keys.
  const std::string common = "51a5280716c9e1ba,1,1,19,19,1,rectangle,1,100,,,";
  EXPECT_EQ(settings.Fields("rule"),
            common +
                "deposit=arrivals rho=1 bounds=none min-ratio=0.01 "
                "heuristic=edge walk=first-arrival deadend=end q0=0 local=none "
                "restart=0 restart-share=1");
  // Only q0 and restart were given, yet every key is listed, the others with the same values as
  // for "rule".
  EXPECT_EQ(settings.Fields("greedy"),
            common +
                "deposit=arrivals rho=1 bounds=none min-ratio=0.01 "
                "heuristic=edge walk=first-arrival deadend=end q0=1 local=none "
                "restart=5 restart-share=1");
}

TEST(StudySettings, APartOfASplitStudyEndsTheFieldsOfEveryColonyWithItsOwn) {
  const ScopedLocale point{kPointLocale};
  // Adds four columns in this order: index, count, first seed and runs, here 2,10,1,1000. They
  // come after the colony's keys where there is a colony.
  const PartOfStudy part{.index = 2, .count = 10, .firstSeed = 1, .runs = 1000};
  const StudySettings plain(Model(), InputsFor(Options(), "1"), Visibility::kRectangle, {}, part);
  EXPECT_EQ(plain.Fields(""), "51a5280716c9e1ba,1,1,19,19,1,rectangle,1,100,,,2,10,1,1000");
  const StudySettings ofColony(Model(), InputsFor(Options(), "1"), Visibility::kRectangle,
                               {ParseColony("rule")}, part);
  EXPECT_TRUE(ofColony.Fields("rule").ends_with(" restart-share=1,2,10,1,1000"))
      << ofColony.Fields("rule");
  EXPECT_EQ(plain.Part(), part);
}

TEST(StudySettings, TheFingerprintFollowsEveryEdgeOfTheModel) {
  EXPECT_EQ(ModelFingerprint(Model()), kFingerprint);
  // As a float this is the next value above 12, so the fingerprint has to be taken from more
  // digits than the usual six, which would print both as 12.
  EXPECT_NE(ModelFingerprint(Model(12.000001f)), kFingerprint);
  EXPECT_NE(ModelFingerprint(tYard(20, 20)), kFingerprint);
}

}  // namespace

}  // namespace antpath
