// FrameStats: what --stats prints at exit, as one JSON line: the frames run, the
// mean and worst frame's CPU time (this thread's, so a waiting vsync costs
// nothing), the 3D pass's draw calls and triangles a frame, and the peak memory.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class SceneRenderer;
}

class FrameStats {
 public:
  void BeginFrame();
  // `scene` is the 3D pass that drew the frame; nullptr headless.
  void EndFrame(const engine::SceneRenderer* scene);
  int Frames() const { return _frames; }
  // {"frames":N,"mean_frame_ms":..,"worst_frame_ms":..,"draw_calls":..,"triangles":..,"peak_memory_mib":..}
  std::string Json() const;

  // This thread's CPU time so far, and the process's peak resident memory.
  static double ThreadCpuSeconds();
  static double PeakMemoryMiB();

 private:
  int _frames = 0;
  double _frameStart = 0;
  double _totalSeconds = 0;
  double _worstSeconds = 0;
  std::int64_t _drawCalls = 0;
  std::int64_t _triangles = 0;
};
