#include "app/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/render/SceneRenderer.h"

double FrameStats::ThreadCpuSeconds() {
#ifdef CLOCK_THREAD_CPUTIME_ID
  timespec now{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0)
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
#endif
  return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

double FrameStats::PeakMemoryMiB() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void FrameStats::BeginFrame() { _frameStart = ThreadCpuSeconds(); }

void FrameStats::EndFrame(const engine::SceneRenderer* scene) {
  const double seconds = std::max(0.0, ThreadCpuSeconds() - _frameStart);
  ++_frames;
  _totalSeconds += seconds;
  _worstSeconds = std::max(_worstSeconds, seconds);
  if (scene) {
    _drawCalls += scene->DrawCalls();
    _triangles += scene->Triangles();
  }
}

std::string FrameStats::Json() const {
  const double frames = std::max(1, _frames);
  nlohmann::ordered_json line;
  line["frames"] = _frames;
  line["mean_frame_ms"] = _totalSeconds / frames * 1000.0;
  line["worst_frame_ms"] = _worstSeconds * 1000.0;
  line["draw_calls"] = static_cast<double>(_drawCalls) / frames;
  line["triangles"] = static_cast<double>(_triangles) / frames;
  line["peak_memory_mib"] = PeakMemoryMiB();
  return line.dump();
}
