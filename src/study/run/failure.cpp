/*
 * Rethrows the captured exception to sort it by type; the std::bad_alloc handler must precede that
 * of std::exception, its base class, or lack of memory would get the general text.
 */
#include "study/run/failure.h"

#include <new>

#include "platform/app_error.h"

namespace antpath {

std::string FailureMessage(std::exception_ptr error) noexcept {
  try {
    std::rethrow_exception(error);
  } catch (const AppError& failure) {
    return failure.what();
  } catch (const std::bad_alloc&) {
    return "Studie skončila: nedostatek paměti";
  } catch (const std::exception& failure) {
    return std::string("Studie skončila chybou: ") + failure.what();
  } catch (...) {
    return "Studie skončila neznámou chybou";
  }
}

}  // namespace antpath
