// The trace observer sees every call with JSON arguments and result.
#include "tests/audio/audio_fixture.h"
#include "tests/audio/module_fixtures.h"

#include "platform/bass_trace.h"

#include <array>

namespace audio_test {
namespace {

// Each call the trace observer reports is appended to calls_ in order, so a test can compare the
// whole sequence line by line.
class Trace : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // The observer is installed only after the base SetUp has run, so none of that setup's
        // calls are recorded; the first recorded call is the test's own BASS_Free.
        bass_trace::setObserver([this](const bass_trace::Call& call) { calls_.push_back(call); });
    }
    void TearDown() override {
        // The observer is cleared before the base TearDown, so the teardown's calls are not
        // recorded.
        bass_trace::setObserver({});
        AudioTest::TearDown();
    }

    // The arguments are already JSON text and are joined with bare commas, as in
    // "BASS_SetVolume(80)=true"; at() throws if index is past the recorded calls.
    std::string line(std::size_t index) const {
        const bass_trace::Call& call = calls_.at(index);
        std::string text = call.name + "(";
        for (std::size_t i = 0; i < call.args.size(); ++i) text += (i ? "," : "") + call.args[i];
        return text + ")=" + call.result;
    }

    std::vector<bass_trace::Call> calls_;
};

TEST_F(Trace, EveryCallWithJsonArgumentsAndResult) {
    // The folder name holds a double quote, so the traced path must show it escaped as \".
    std::filesystem::create_directories(folder_ / "a\"b");
    const std::string path = writeFile("a\"b/tone.xm", fastTrackerModule().bytes);
    // Free and Init are called again here so that they are the first two recorded lines.
    BASS_Free();
    BASS_Init(-1, kRate, 0, nullptr, nullptr);
    // The flag word 0xA300 shows up in the trace as its decimal value 41728.
    const HMUSIC handle = BASS_MusicLoad(FALSE, path.c_str(), 0, 0, 0xA300, 0);
    BASS_ChannelPlay(handle, TRUE);
    BASS_ChannelIsActive(handle);
    std::array<float, 256> bins{};
    // The buffer pointer is traced as the string "<ptr>" rather than its address, and the flag as
    // an unsigned decimal number.
    BASS_ChannelGetData(handle, bins.data(), BASS_DATA_FFT512);
    BASS_SetVolume(80);
    // The backslash in this name must appear doubled in the trace, and the failed load is recorded
    // with the result 0.
    BASS_StreamCreateFile(FALSE, "missing\\file.ogg", 0, 0, BASS_SAMPLE_FLOAT);

    std::string escaped = path;
    // Only the first quote is escaped; the path holds just the one from the folder name.
    escaped.replace(escaped.find('"'), 1, "\\\"");
    const std::string h = std::to_string(handle);
    const std::vector<std::string> expected = {
        "BASS_Free()=true",
        "BASS_Init(-1,44100,0,null,null)=true",
        "BASS_MusicLoad(false,\"" + escaped + "\",0,0,41728,0)=" + h,
        "BASS_ChannelPlay(" + h + ",true)=true",
        "BASS_ChannelIsActive(" + h + ")=1",
        "BASS_ChannelGetData(" + h + ",\"<ptr>\",2147483648)=1024",
        "BASS_SetVolume(80)=true",
        "BASS_StreamCreateFile(false,\"missing\\\\file.ogg\",0,0,256)=0",
    };
    // ASSERT rather than EXPECT, so line(i) below never indexes past calls_.
    ASSERT_EQ(calls_.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(line(i), expected[i]);

    // Once the observer is cleared, later calls no longer reach calls_.
    bass_trace::setObserver({});
    BASS_GetVersion();
    EXPECT_EQ(calls_.size(), expected.size()) << "no observer, no trace";
}

}  // namespace
}  // namespace audio_test
