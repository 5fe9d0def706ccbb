#include "app/desktop/render/shader_warmup.h"

#include <epoxy/gl.h>

namespace larkspin {

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

}  // namespace

void ShaderWarmup::Start(std::function<void()> draw) {
  if (!kThreads) return;
  threads_.emplace_back([this, draw = std::move(draw)] {
    SDL_GLContext context = window_.NewContextHere();
    if (!context) return;
    draw();
    // The compiles happen inside the draw calls; finishing lets the driver drop its work.
    glFinish();
    window_.DeleteContextHere(context);
  });
}

void ShaderWarmup::Finish() {
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
}

}  // namespace larkspin
