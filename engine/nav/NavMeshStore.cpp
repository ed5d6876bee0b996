#include "engine/nav/NavMeshStore.h"

#include <cstring>
#include <fstream>
#include <span>
#include <system_error>
#include <vector>

#include "engine/core/ContentSource.h"
#include "engine/core/FileReader.h"
#include "engine/nav/NavGeometry.h"

namespace engine {
namespace {

constexpr char MAGIC[8] = {'R', 'I', 'L', 'O', 'N', 'A', 'V', '2'};
constexpr std::size_t HEADER_BYTES = sizeof MAGIC + 8 + 8 + 4;

// FNV-1a, 64 bits: quick, and every byte counts.
class Hash {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) _value = (_value ^ bytes[i]) * 0x100000001b3ULL;
  }
  template <class T>
  void Value(const T& value) {
    Bytes(&value, sizeof value);
  }
  // A count hashes as 64 bits whatever size_t is, so that a mesh a desktop baked is
  // recognised by a 32-bit build (the browser's) that collects the same geometry.
  void Count(std::size_t count) { Value(static_cast<std::uint64_t>(count)); }
  std::uint64_t Result() const { return _value; }

 private:
  std::uint64_t _value = 0xcbf29ce484222325ULL;
};

std::uint64_t Checksum(std::span<const unsigned char> bytes) {
  Hash hash;
  hash.Bytes(bytes.data(), bytes.size());
  return hash.Result();
}

template <class T>
T ReadAt(const std::vector<unsigned char>& bytes, std::size_t offset) {
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

}  // namespace

std::uint64_t NavMeshStore::Fingerprint(const NavGeometry& geometry, const NavBakeSettings& settings) {
  Hash hash;
  hash.Value(settings.agentRadius);
  hash.Value(settings.agentHeight);
  hash.Value(settings.agentMaxClimb);
  hash.Value(settings.agentMaxSlope);
  hash.Value(settings.cellSize);
  hash.Value(settings.cellHeight);
  hash.Count(geometry.vertices.size());
  hash.Bytes(geometry.vertices.data(), geometry.vertices.size() * sizeof(float));
  hash.Count(geometry.triangles.size());
  hash.Bytes(geometry.triangles.data(), geometry.triangles.size() * sizeof(int));
  for (const bool walkable : geometry.walkable) hash.Value(walkable);
  for (const NavGeometry::Solid& solid : geometry.solids) {
    hash.Value(solid.kind);
    hash.Value(solid.origin);
    hash.Value(solid.toUnit);
    hash.Value(solid.boundsMin);
    hash.Value(solid.boundsMax);
  }
  hash.Value(geometry.boundsMin);
  hash.Value(geometry.boundsMax);
  return hash.Result();
}

bool NavMeshStore::Write(const std::filesystem::path& file, std::uint64_t fingerprint, const NavMeshData& mesh,
                         std::string& error) {
  const std::vector<unsigned char> stored = mesh.Stored();
  const std::uint64_t checksum = Checksum(stored);
  const auto size = static_cast<std::uint32_t>(stored.size());
  std::filesystem::path temporary = file;
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(MAGIC, sizeof MAGIC);
    out.write(reinterpret_cast<const char*>(&fingerprint), sizeof fingerprint);
    out.write(reinterpret_cast<const char*>(&checksum), sizeof checksum);
    out.write(reinterpret_cast<const char*>(&size), sizeof size);
    out.write(reinterpret_cast<const char*>(stored.data()), static_cast<std::streamsize>(stored.size()));
    if (!out.flush()) {
      error = "cannot write " + temporary.string();
      return false;
    }
  }
  std::error_code failed;
  std::filesystem::rename(temporary, file, failed);
  if (failed) {
    error = "cannot replace " + file.string() + ": " + failed.message();
    return false;
  }
  return true;
}

std::unique_ptr<NavMeshData> NavMeshStore::Read(const std::filesystem::path& file, const NavGeometry& geometry,
                                                const NavBakeSettings& settings, Outcome& outcome, std::string& error) {
  // Through the content's reader: a phone's package holds the meshes beside its scenes.
  const ContentSource& content = ContentSource::Main();
  if (!content.Exists(file)) {
    outcome = Outcome::Missing;
    return nullptr;
  }
  outcome = Outcome::Damaged;
  std::vector<unsigned char> bytes;
  if (!content.Read(file, FileKind::Content, bytes, error)) return nullptr;
  if (bytes.size() < HEADER_BYTES || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0) {
    error = "not a stored navigation mesh";
    return nullptr;
  }
  const auto bakedFrom = ReadAt<std::uint64_t>(bytes, sizeof MAGIC);
  const auto checksum = ReadAt<std::uint64_t>(bytes, sizeof MAGIC + 8);
  const auto size = ReadAt<std::uint32_t>(bytes, sizeof MAGIC + 16);
  if (bytes.size() - HEADER_BYTES != size) {
    error = "its mesh is cut short or overlong";
    return nullptr;
  }
  const std::span<const unsigned char> mesh(bytes.data() + HEADER_BYTES, size);
  if (Checksum(mesh) != checksum) {
    error = "its mesh does not match its checksum";
    return nullptr;
  }
  if (bakedFrom != Fingerprint(geometry, settings)) {
    outcome = Outcome::Stale;
    return nullptr;
  }
  std::unique_ptr<NavMeshData> read = NavMeshData::FromStored(mesh, geometry, settings, error);
  if (read) outcome = Outcome::Read;
  return read;
}

}  // namespace engine
