/*
 * Tests how LoadImageFromProject reads a ParGen.xml into a ConfigurationImage. Each table case
 * runs in a fresh temporary folder and expects the default record with its own change applied.
 * With no file, the defaults stay. An existing file first applies the settings-file fallbacks,
 * then converts each usable element: baud codes become rates, parity keeps the low 16 bits, bytes
 * keep the low 8 bits, and the gateway is copied only when Ethernet_En_GAT is exactly 1. A file
 * that breaks off must fail with the parser's position and leave the record untouched.
 */
#include "image/ImageLoader.h"
#include "platform/FileSystem.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace ruz {
namespace {

struct LoadCase {
    const char* what;
    std::optional<std::string> contents;             // no ParGen.xml when empty
    // Receives a default record and turns it into the expected one.
    std::function<void(ConfigurationImage&)> change; // applied to the image defaults
};

std::string Root(const std::string& children) {
    return "<Par_Gen>" + children + "</Par_Gen>";
}

// What an existing file without any usable element gives: the settings file's defaults.
void Fallbacks(ConfigurationImage& image) {
    image.RS232_Baud = image.RS422_Baud = 115200;
    image.Ethernet_IP = {192, 168, 0, 10};
}

const std::string Gateway =
    "<Ethernet_GAT1>10</Ethernet_GAT1><Ethernet_GAT2>0</Ethernet_GAT2><Ethernet_GAT3>0</Ethernet_GAT3>"
    "<Ethernet_GAT4>254</Ethernet_GAT4>";

TEST(ImageLoader, AppliesFallbacksAndConversionsStepByStep) {
    // Each combined change applies Fallbacks first, then the case's own change; the comma operator
    // keeps that order.
    const auto withFallbacks = [](std::function<void(ConfigurationImage&)> more) {
        return [more](ConfigurationImage& image) { Fallbacks(image), more(image); };
    };
    const std::vector<LoadCase> cases = {
        {"no file", std::nullopt, [](ConfigurationImage&) {}},
        {"empty root", Root(""), Fallbacks},
        {"comment first", "<!--c--><Par_Gen><RS232_Baud>3</RS232_Baud></Par_Gen>", Fallbacks},
        {"baud code 3", Root("<RS232_Baud>3</RS232_Baud>"),
         withFallbacks([](auto& i) { i.RS232_Baud = 9600; })},
        {"baud code 8", Root("<RS232_Baud>8</RS232_Baud>"),
         withFallbacks([](auto& i) { i.RS232_Baud = 9600; })},
        {"baud code -1", Root("<RS422_Baud>-1</RS422_Baud>"),
         withFallbacks([](auto& i) { i.RS422_Baud = 9600; })},
        {"baud letters", Root("<RS232_Baud>abc</RS232_Baud>"), Fallbacks},
        {"baud empty", Root("<RS232_Baud/>"), Fallbacks},
        {"parity 2", Root("<RS422_Parity>2</RS422_Parity>"),
         withFallbacks([](auto& i) { i.RS422_Parity = 2; })},
        {"parity low 16 bits", Root("<RS232_Parity>65538</RS232_Parity>"),
         withFallbacks([](auto& i) { i.RS232_Parity = 2; })},
        {"byte low 8 bits", Root("<Ethernet_IP4>300</Ethernet_IP4><Ethernet_SM1>-1</Ethernet_SM1>"),
         withFallbacks([](auto& i) { i.Ethernet_IP[3] = 44, i.Ethernet_SM[0] = 255; })},
        {"byte empty", Root("<Ethernet_IP4></Ethernet_IP4><Ethernet_IP1> 1</Ethernet_IP1>"), Fallbacks},
        {"gateway in use", Root(Gateway + "<Ethernet_En_GAT>1</Ethernet_En_GAT>"), withFallbacks([](auto& i) {
             i.Ethernet_GAT = {10, 0, 0, 254};
         })},
        {"gateway 0", Root(Gateway + "<Ethernet_En_GAT>0</Ethernet_En_GAT>"), Fallbacks},
        {"gateway blank 1", Root(Gateway + "<Ethernet_En_GAT> 1</Ethernet_En_GAT>"), Fallbacks},
        {"gateway word", Root(Gateway + "<Ethernet_En_GAT>true</Ethernet_En_GAT>"), Fallbacks},
        {"gateway switch missing", Root(Gateway), Fallbacks},
        {"gateway defaults in use", Root("<Ethernet_En_GAT>1</Ethernet_En_GAT>"), withFallbacks([](auto& i) {
             i.Ethernet_GAT = {192, 168, 0, 1};
         })},
    };
    // A new TempDir per case keeps one case's ParGen.xml from being read by the next.
    for (const LoadCase& c : cases) {
        test::TempDir dir;
        if (c.contents)
            dir.write("ParGen.xml", *c.contents);
        ConfigurationImage expected;
        c.change(expected);
        ConfigurationImage image;

        const Result<void> loaded = LoadImageFromProject(image, PosixFileSystem{}, dir.file("ParGen.xml"));

        // Stops at the first failed load, because the comparison after it would be meaningless.
        ASSERT_TRUE(loaded.ok()) << c.what << ": " << loaded.error();
        EXPECT_EQ(image, expected) << c.what;
    }
}

// The RS232_Baud of 3 comes before the break. The record must still equal the defaults, so nothing
// read before the error is applied.
TEST(ImageLoader, FileCutOffFailsWithTheParserMessageAndChangesNothing) {
    test::TempDir dir;
    const std::string path = dir.write("ParGen.xml", "<Par_Gen><RS232_Baud>3</RS232_Baud><Ethernet_IP1>1");
    ConfigurationImage image;

    const Result<void> loaded = LoadImageFromProject(image, PosixFileSystem{}, path);

    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find(path + ": line 1, column "), std::string::npos) << loaded.error();
    EXPECT_EQ(image, ConfigurationImage{});
}

} // namespace
} // namespace ruz
