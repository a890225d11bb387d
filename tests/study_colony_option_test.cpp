/*
 * Checks how the text of a --colony option becomes a StudyColony and how a colony is written back
 * as text. ParseColony takes a name, or a name and keys after a colon, and starts from the preset
 * of that name or else from the rule's colony. ColonyText and ColonyKeys go the other way, and
 * their output must parse to an equal colony. Refusals come as an AppError, whose Czech message is
 * searched for the part a case gives.
 */
#include "study/run/colony_option.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "platform/app_error.h"
#include "search/colony_presets.h"

namespace antpath {

namespace {

TEST(StudyColonyOption, APresetByItsNameAlone) {
  for (const ColonyPreset& preset : ColonyPresets()) {
    SCOPED_TRACE(preset.name);
    EXPECT_EQ(ParseColony(preset.name), (StudyColony{preset.name, preset.variant}));
  }
  // A default ColonyVariant is the rule's colony, which is why the expected values below set just
  // the fields that differ from it.
  EXPECT_EQ(ParseColony("rule").variant, ColonyVariant{}) << "the rule's colony is a preset";
}

TEST(StudyColonyOption, KeysChangeTheRulesColonyFromLeftToRight) {
  struct Case {
    const char* text;
    ColonyVariant expected;
  };
  const ColonyVariant shortest = FindColonyPreset("shortest")->variant;
  ColonyVariant shortestWithoutQ0 = shortest;
  shortestWithoutQ0.q0 = 0;
  ColonyVariant shortestRepairingByTau = shortest;
  shortestRepairingByTau.change = ChangeReaction::kTau;
  // Keys are applied in turn, so the later one wins: deposit=best-so-far,deposit=arrivals ends at
  // the rule's arrivals, and preset=rule after q0=0.5 replaces the whole variant and takes the q0
  // with it. In the other order, preset=shortest,q0=0, the key changes the preset.
  const Case cases[] = {
      {"all:deposit=iteration-best,rho=0.5,bounds=max-min,min-ratio=0.25,heuristic=goal,"
       "walk=all,deadend=back,q0=1,local=replace,restart=12,restart-share=0.5",
       {.deposit = DepositRule::kIterationBest,
        .persistence = 0.5f,
        .maxMinBounds = true,
        .minRatio = 0.25f,
        .heuristic = Heuristic::kGoal,
        .walk = WalkRule::kAll,
        .deadEnd = DeadEnd::kBack,
        .q0 = 1,
        .replaceNodes = true,
        .restartAfter = 12,
        .restartShare = 0.5f}},
      {"two:local=shortcut+replace,deposit=best-so-far,deposit=arrivals",
       {.shortcut = true, .replaceNodes = true}},
      {"s:preset=shortest,q0=0", shortestWithoutQ0},
      {"tau:preset=shortest,change=tau", shortestRepairingByTau},
      {"eta:change=restart,change=eta", {.change = ChangeReaction::kEta}},
      {"back:q0=0.5,preset=rule", {}},
      {"q0.5-x+y_2:q0=0.5", {.q0 = 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const StudyColony colony = ParseColony(c.text);
    // The name ends at the first colon; before it, dots, dashes, pluses and underscores are
    // allowed, as in q0.5-x+y_2.
    EXPECT_EQ(colony.name, std::string(c.text).substr(0, std::string(c.text).find(':')));
    EXPECT_EQ(colony.variant, c.expected);
  }
}

// NAME:keys changes the preset of that name, as NAME alone asks for it; a name that is no
// preset's starts from the rule's colony.
TEST(StudyColonyOption, KeysAfterAPresetsNameChangeThatPreset) {
  ColonyVariant shortestWithHalfQ0 = FindColonyPreset("shortest")->variant;
  shortestWithHalfQ0.q0 = 0.5f;
  struct Case {
    const char* text;
    ColonyVariant expected;
  };
  // The name mine is no preset's, so its q0 lands on the rule's colony, the same result as for
  // rule. In the last case the preset key outweighs the name: the keys start from shortest and end
  // as rule.
  const Case cases[] = {
      {"shortest:q0=0.5", shortestWithHalfQ0},
      {"rule:q0=0.5", {.q0 = 0.5f}},
      {"mine:q0=0.5", {.q0 = 0.5f}},
      {"shortest:preset=rule", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseColony(c.text).variant, c.expected);
  }
}

// The lab copies a colony as ColonyText, every key written out, whatever its name.
TEST(StudyColonyOption, EveryColonysTextReadsBackAsItUnderAnyName) {
  for (const ColonyPreset& named : ColonyPresets())
    for (const ColonyPreset& components : ColonyPresets()) {
      // Pairs each preset's name with each preset's components, so shortest may carry the rule's.
      // Reading that text starts from the preset of the name, and a key missing from the text
      // would silently keep that preset's value.
      const StudyColony colony{named.name, components.variant};
      SCOPED_TRACE(ColonyText(colony));
      EXPECT_EQ(ParseColony(ColonyText(colony)), colony);
    }
}

TEST(StudyColonyOption, EveryPresetsKeysReadBackAsThePreset) {
  for (const ColonyPreset& preset : ColonyPresets()) {
    SCOPED_TRACE(preset.name);
    // The name x is no preset's, so the keys are read onto the rule's colony and have to bring
    // back each difference from it themselves.
    EXPECT_EQ(ParseColony("x:" + ColonyKeys(preset.variant)).variant, preset.variant);
  }
  EXPECT_EQ(ColonyKeys({}),
            "deposit=arrivals,rho=1,bounds=none,min-ratio=0.01,heuristic=edge,walk=first-arrival,"
            "deadend=end,q0=0,local=none,restart=0,restart-share=1");
  // A reaction to changes other than keep is written, and read back.
  const ColonyVariant eta{.change = ChangeReaction::kEta};
  // The change key comes last and is left out for keep, so the text of a colony that keeps its
  // pheromone has no such key.
  EXPECT_EQ(ColonyKeys(eta),
            "deposit=arrivals,rho=1,bounds=none,min-ratio=0.01,heuristic=edge,walk=first-arrival,"
            "deadend=end,q0=0,local=none,restart=0,restart-share=1,change=eta");
  EXPECT_EQ(ParseColony("x:" + ColonyKeys(eta)).variant, eta);
}

// The components README.md names for each preset, written out from it.
TEST(StudyColonyOption, EveryPresetHasTheComponentsTheReadmeNames) {
  struct Case {
    const char* name;
    const char* keys;
  };
  const Case cases[] = {
      {"rule",
       "deposit=arrivals,rho=1,bounds=none,min-ratio=0.01,heuristic=edge,walk=first-arrival,"
       "deadend=end,q0=0,local=none,restart=0,restart-share=1"},
      {"shortest",
       "deposit=best-so-far,rho=0.97,bounds=max-min,min-ratio=0.01,heuristic=goal,walk=all,"
       "deadend=learn,q0=0.85,local=shortcut+replace,restart=10,restart-share=0.3"},
  };
  // A preset added or removed fails here until the table follows. It also keeps the loop, which
  // pairs presets and cases by position, within both lists.
  ASSERT_EQ(ColonyPresets().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_STREQ(ColonyPresets()[i].name, cases[i].name);
    EXPECT_EQ(ColonyKeys(ColonyPresets()[i].variant), cases[i].keys);
  }
}

TEST(StudyColonyOption, RefusalsNameTheKeyAndWhatItTakes) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The messages are parts of the full text, some its start and some its end. A decimal comma
  // splits a number: q0=0,5 reads as q0=0 and a key 5, and the refusal joins them again to suggest
  // q0=0.5. The value 65536 is one above what 16 bits hold. The bounds and deadend cases have
  // valid values that do not go together: max-min is refused with the rule's rho of 1, and learn
  // without max-min.
  const Case cases[] = {
      {"nosuch", "neznámá předvolba 'nosuch' (známé: rule, shortest)"},
      {"x:speed=9", "neznámý klíč 'speed' (známé: preset, deposit, rho, bounds, min-ratio"},
      {"x:q0", "Klíč q0 volby --colony potřebuje hodnotu"},
      {"x:deadend=stand", "Klíč deadend volby --colony potřebuje end|back|learn, ne 'stand'"},
      {"x:deposit=best",
       "Klíč deposit volby --colony potřebuje arrivals|best-so-far|"
       "iteration-best, ne 'best'"},
      {"x:rho=0", "Klíč rho volby --colony potřebuje číslo nad 0 do 1, ne '0'"},
      {"x:rho=1.5", "ne '1.5'"},
      {"x:q0=0,5",
       "Volba --colony: '5' není klíč, čárka odděluje klíče a reálná čísla se píší s desetinnou "
       "tečkou, tedy q0=0.5"},
      {"x:rho=0,97,q0=1", "'97' není klíč, čárka odděluje klíče"},
      {"x:restart=1,5", "tedy restart=1.5"},
      {"x:q0=-0.1", "číslo od 0 do 1, ne '-0.1'"},
      {"x:q0=nan", "ne 'nan'"},
      {"x:restart=65536", "celé číslo od 0 do 65535, ne '65536'"},
      {"x:restart=", "ne ''"},
      {"x:restart-share=0", "Klíč restart-share volby --colony potřebuje číslo nad 0 do 1, ne '0'"},
      {"x:preset=fast", "neznámá předvolba 'fast'"},
      {"x:change=forget", "Klíč change volby --colony potřebuje keep|restart|eta|tau, ne 'forget'"},
      {"x:bounds=max-min", "Kolonie x: meze max-min potřebují odpařování, rho pod 1"},
      {"x:deadend=learn", "Kolonie x: deadend=learn potřebuje meze max-min"},
      {"x:preset=shortest,bounds=none", "Kolonie x: deadend=learn potřebuje meze max-min"},
      {":q0=1", "Jméno kolonie ve volbě --colony smí mít jen"},
      {"a,b:q0=1", "ne 'a,b'"},
      {"kolonie\xc3\xa1", "bez diakritiky"},
      {"+x",
       "nesmí začínat znakem + ani - (tabulkový procesor by je ve sloupci kolonie počítal "
       "jako vzorec), ne '+x'"},
      {"-1:q0=1", "ne '-1'"},
      {"=1+1", "smí mít jen"},
      {"@sum", "smí mít jen"},
      {"shortest:", "Volba --colony: za dvojtečkou chybí klíče, ne 'shortest:'"},
      {"x:,", "za dvojtečkou chybí klíče, ne 'x:,'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseColony(c.text);
      // Reached when nothing was thrown. It does not throw itself, so the handler below does not
      // see it.
      ADD_FAILURE() << "accepted";
    } catch (const AppError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

}  // namespace

}  // namespace antpath
