// Any sequence of the thirty runtime operations, with any arguments, on a movement bound to any parameters,
// against a host whose answers come from the input. After every call: the movement's state is one its design
// allows, nothing was allocated, Move returned 1 after exactly one MoveObject and within its call bounds, and the
// reserved operations changed nothing.

#include <cstring>
#include <new>
#include <vector>

#include "allocation_probe.h"
#include "fuzz_host.h"
#include "invariant.h"
#include "movement_invariants.h"

namespace {

constexpr int32_t kOperationCount = 30;
constexpr int32_t kHostRewritesRecords = kOperationCount;

// The bytes of the host's record and of the run object, to show that an operation changed neither.
struct Snapshot {
  explicit Snapshot(HostObject* obj, const CRunMvt1* run) {
    std::memcpy(object, obj, sizeof object);
    std::memcpy(movement, static_cast<const void*>(run), sizeof movement);
  }
  bool operator==(const Snapshot& other) const {
    return std::memcmp(object, other.object, sizeof object) == 0 &&
           std::memcmp(movement, other.movement, sizeof movement) == 0;
  }
  unsigned char object[sizeof(HostObject)];
  unsigned char movement[sizeof(CRunMvt1)];
};

CRunMvt1* newBoundMovement(CMvt1& definition, HostObject* obj) {
  auto* run = static_cast<CRunMvt1*>(definition.CreateRunMovement());
  require(run != nullptr, "CreateRunMovement gives a run object");
  run->Init(&definition, obj);
  return run;
}

void checkMove(CRunMvt1& run, FuzzHost& host) {
  require(run.Move(host.object()) == 1, "Move returns 1");
  const ServiceCounts& calls = host.counts();
  require(calls[static_cast<size_t>(HostService::MoveObject)] == 1, "Move calls MoveObject exactly once");
  for (size_t service = 0; service < calls.size(); ++service) {
    if (calls[service] <= kMostCallsPerMove[service]) continue;
    std::fprintf(stderr, "%s called %d times in one Move\n", serviceName(static_cast<HostService>(service)),
                 calls[service]);
    require(false, "Move stays within its host call bounds");
  }
}

// A reserved operation: no host call, no change, and 0 where a result is due.
template <typename Call>
void checkReserved(CRunMvt1& run, FuzzHost& host, Call call) {
  const Snapshot before(host.object(), &run);
  call();
  require(Snapshot(host.object(), &run) == before, "a reserved operation changes nothing");
  for (int32_t count : host.counts()) require(count == 0, "a reserved operation calls no host service");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  CMvt1 definition;
  std::vector<uint8_t> block = input.ConsumeBytes<uint8_t>(sizeof(MvtParams));
  block.resize(sizeof(MvtParams));
  std::memcpy(&definition.params, block.data(), sizeof(MvtParams));

  FuzzHost host(input);
  HostObject* obj = host.object();
  CRunMvt1* run = newBoundMovement(definition, obj);

  while (input.remaining_bytes() > 0) {
    const int32_t operation = input.ConsumeIntegralInRange<int32_t>(0, kHostRewritesRecords);
    const int32_t a = input.ConsumeIntegral<int32_t>();
    const int32_t b = input.ConsumeIntegral<int32_t>();
    host.clearCounts();
    const int64_t allocationsBefore = allocation_probe::allocationCount();
    switch (operation) {
      case 0: {  // the deleting destructor; without bit 0 the memory stays the caller's to free
        void* memory = run->DeletingDestructor(static_cast<uint32_t>(a));
        require(memory == run, "the deleting destructor returns the object");
        if ((a & 1) == 0) ::operator delete(memory);
        run = nullptr;
        break;
      }
      case 1: run->Init(&definition, obj); break;
      case 2: run->Destroy(); run = nullptr; break;
      case 3: require(run->GetKindCode() == 1, "GetKindCode returns 1"); break;
      case 4: checkMove(*run, host); break;
      case 5: run->SetPosition(obj, a, b); break;
      case 6: run->SetX(obj, a); break;
      case 7: run->SetY(obj, a); break;
      case 8: run->Stop(obj, a); break;
      case 9: run->Bounce(obj, a); break;
      case 10: run->Reverse(obj); break;
      case 11: run->Start(obj); break;
      case 12: run->SetSpeed(obj, a); break;
      case 13: checkReserved(*run, host, [&] { run->ReservedSetA(obj, a); }); break;
      case 14: run->SetDirection(obj, a); break;
      case 15: checkReserved(*run, host, [&] { run->ReservedSetB(obj, a); }); break;
      case 16: checkReserved(*run, host, [&] { run->ReservedSetC(obj, a); }); break;
      case 17: checkReserved(*run, host, [&] { run->ReservedSetD(obj, a); }); break;
      case 18: checkReserved(*run, host, [&] { run->ReservedSetE(obj, a); }); break;
      case 19: run->SetGravity(obj, a); break;
      case 20: checkReserved(*run, host, [&] { require(run->ReservedCallA(obj, a, b) == 0, "0 from ReservedCallA"); });
        break;
      case 21: checkReserved(*run, host, [&] { require(run->ReservedCallB(obj, a, b) == 0, "0 from ReservedCallB"); });
        break;
      case 22: run->GetSpeed(obj); break;
      case 23: checkReserved(*run, host, [&] { require(run->ReservedGetA(obj) == 0, "0 from ReservedGetA"); }); break;
      case 24: checkReserved(*run, host, [&] { require(run->ReservedGetB(obj) == 0, "0 from ReservedGetB"); }); break;
      case 25: run->GetGravity(obj); break;
      case 26: checkReserved(*run, host, [&] { require(run->ReservedGetC(obj) == 0, "0 from ReservedGetC"); }); break;
      case 27: checkReserved(*run, host, [&] { require(run->ReservedQuery() == 0, "0 from ReservedQuery"); }); break;
      case 28: checkReserved(*run, host, [&] { run->ReservedSetF(obj, a); }); break;
      case 29: checkReserved(*run, host, [&] { run->ReservedAction(obj); }); break;
      case kHostRewritesRecords: host.rewriteRecords(); break;
    }
    if (operation != 0 && operation != 2) {
      require(allocation_probe::allocationCount() == allocationsBefore, "a runtime operation allocates nothing");
    }
    // The host disposes of a run object and binds a new one to the same object.
    if (!run) run = newBoundMovement(definition, obj);
    require(stateIsValid(*run), "the movement's state holds one of its values");
  }
  run->Destroy();
  return 0;
}
