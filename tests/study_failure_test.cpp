/*
 * Checks that FailureMessage turns a captured exception into the Czech text that ends a study,
 * whatever type was thrown.
 */
#include "study/run/failure.h"

#include <gtest/gtest.h>

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/app_error.h"

namespace antpath {

namespace {

// Whatever escapes a run ends the study with a message, never with an abort.
TEST(FailureMessage, NamesEveryKindOfError) {
  // An AppError's text comes through unchanged, a length_error's what() follows a fixed prefix,
  // and bad_alloc and the int 42, which carries no text at all, each get a sentence of their own.
  const struct {
    const char* name;
    std::exception_ptr error;
    std::string message;
  } cases[] = {
      {"ours", std::make_exception_ptr(AppError("Soubor nelze vytvořit: x.jpg (No space left)")),
       "Soubor nelze vytvořit: x.jpg (No space left)"},
      {"no memory", std::make_exception_ptr(std::bad_alloc()),
       "Studie skončila: nedostatek paměti"},
      {"the library's", std::make_exception_ptr(std::length_error("vector::reserve")),
       "Studie skončila chybou: vector::reserve"},
      {"anything else", std::make_exception_ptr(42), "Studie skončila neznámou chybou"},
  };
  for (const auto& c : cases) EXPECT_EQ(FailureMessage(c.error), c.message) << c.name;
}

}  // namespace

}  // namespace antpath
