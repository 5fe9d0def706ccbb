/*
 * Makes a stderr logger the default for the whole program; call it once, since spdlog refuses to
 * register the same name twice.
 */
#include "app/program_log.h"

#include <spdlog/sinks/stdout_sinks.h>

#include "platform/core/log.h"

namespace larkspin {

void SendLogToStderr() {
  auto logger = spdlog::stderr_logger_mt("larkspin");
  logger->set_pattern("larkspin: %l: %v");
  spdlog::set_default_logger(std::move(logger));
}

}  // namespace larkspin
