#include "cimhost/client/CimXmlClient.h"

#include "cimhost/cimxml/ClassWriter.h"
#include "cimhost/cimxml/Handler.h"
#include "cimhost/http/Connecting.h"
#include "cimhost/http/HttpServer.h"
#include "cimhost/objects/Description.h"
#include "cimhost/repository/CimError.h"
#include "cimhost/server/CimXmlAdapter.h"
#include "tests/cimhost/cimxml/TestSchema.h"
#include "tests/cimhost/client/PairedServer.h"
#include "tests/cimhost/client/RecordingOperations.h"
#include "tests/support/Thrown.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace cimhost {
namespace {

class KeptInstances final : public InstanceSink {
public:
    void deliver(const Instance& instance, const Class*, const PropertySelection&) override {
        found.push_back(instance);
    }
    std::vector<Instance> found;
};

class KeptPaths final : public PathSink {
public:
    void deliver(const ObjectPath& path) override { found.push_back(path); }
    std::vector<ObjectPath> found;
};

ObjectPath pathOf(std::string className, std::string id = {}, std::string nameSpace = "root/test") {
    ObjectPath path{{}, std::move(nameSpace), std::move(className), {}};
    if (!id.empty()) path.setKey("Id", Value::string(Text(id)));
    return path;
}

Instance settings() {
    Instance instance;
    instance.path = pathOf("TEST_Settings");
    instance.set("Level", Value::unsignedInteger(CimType::uint16, 7));
    instance.set("Name", Value::string("a\r\nb\t<&>\"'"));
    return instance;
}

/// A key of each type.
ObjectPath pathOfEveryType() {
    ObjectPath path = pathOf("TEST_Unheard");
    path.setKey("B", Value::boolean(true));
    path.setKey("C", Value::unsignedInteger(CimType::char16, 0xE9));
    for (const auto& [name, type] : {std::pair{"U8", CimType::uint8},
                                     {"U16", CimType::uint16},
                                     {"U32", CimType::uint32},
                                     {"U64", CimType::uint64}}) {
        path.setKey(name, Value::unsignedInteger(type, 200));
    }
    for (const auto& [name, type] : {std::pair{"S8", CimType::sint8},
                                     {"S16", CimType::sint16},
                                     {"S32", CimType::sint32},
                                     {"S64", CimType::sint64}}) {
        path.setKey(name, Value::signedInteger(type, -100));
    }
    path.setKey("R32", Value(CimType::real32, 0.5));
    path.setKey("R64", Value(CimType::real64, 1e-300));
    path.setKey("S", Value::string("x\"y\\z\r\n\xC3\xA9"));
    path.setKey("D", Value(CimType::dateTime, Text("20260101120000.000000+000")));
    path.setKey("R", Value::reference(pathOf("TEST_Fan", "f=\"1\"")));
    path.setKey("O", Value::reference(pathOf("TEST_Foreign", "1", "root/other")));
    return path;
}

/// A property of each type: a value, NULL, an array, an array with NULL and an empty one.
Instance instanceOfEveryType() {
    Instance instance;
    instance.path = pathOf("TEST_Values", "v");
    for (const KeyBinding& key : pathOfEveryType().keys) {
        const CimType type = key.value.type();
        const std::string name = key.name.str();
        instance.set(name, key.value);
        instance.set(name + "N", Value::null(type));
        if (type == CimType::reference) continue;
        instance.set(name + "A", Value::array(type, {key.value, key.value}));
        instance.set(name + "AZ", Value::array(type, {key.value, Value::null(type)}));
        instance.set(name + "AE", Value::array(type, {}));
        instance.set(name + "AN", Value::nullArray(type));
    }
    instance.set("E", Value::instance(settings()));
    instance.set("EN", Value::null(CimType::instance));
    instance.set("EA", Value::array(CimType::instance, {Value::instance(settings())}));
    instance.set("Big", Value::unsignedInteger(CimType::uint64, ~std::uint64_t{0}));
    instance.set("Small",
                 Value::signedInteger(CimType::sint64, std::numeric_limits<std::int64_t>::min()));
    instance.set("Infinite", Value(CimType::real64, -std::numeric_limits<double>::infinity()));
    instance.set("Pi", Value(CimType::real64, 3.141592653589793));
    instance.set("Empty", Value::string(""));
    return instance;
}

void expectSame(const Instance& found, const Instance& wanted) {
    EXPECT_EQ(found.path.className, wanted.path.className);
    ASSERT_EQ(found.properties.size(), wanted.properties.size());
    for (std::size_t i = 0; i < wanted.properties.size(); ++i) {
        EXPECT_EQ(found.properties[i].name.str(), wanted.properties[i].name.str());
        EXPECT_EQ(found.properties[i].value, wanted.properties[i].value)
            << wanted.properties[i].name.str() << ": " << describe(found.properties[i].value);
        EXPECT_EQ(found.properties[i].value.isArray(), wanted.properties[i].value.isArray());
    }
}

void expectSame(const ObjectPath& found, const ObjectPath& wanted) {
    EXPECT_EQ(found.nameSpace, wanted.nameSpace);
    EXPECT_EQ(found.className, wanted.className);
    ASSERT_EQ(found.keys.size(), wanted.keys.size());
    for (std::size_t i = 0; i < wanted.keys.size(); ++i) {
        EXPECT_EQ(found.keys[i].name.str(), wanted.keys[i].name.str());
        EXPECT_EQ(found.keys[i].value, wanted.keys[i].value) << wanted.keys[i].name.str();
    }
}

/// A client of our own handler, over pairs of sockets.
struct Pair {
    explicit Pair(bool isForwarded = true) : server(handler, isForwarded) {
        context.nameSpace = "root/test";
        context.acceptLanguage = "fr";
        context.contentLanguage = "de";
    }

    static Repository testSchema() {
        Repository repository;
        fillTestSchema(repository);
        return repository;
    }

    Repository repository = testSchema();
    RecordingOperations operations;
    CimXmlHandler handler{operations, repository};
    PairedServer server;
    ClientTransport transport{server.connect(), {}};
    CimXmlClient client{transport};
    RequestContext context;
};

/// "code: text" of the CimError that a call throws.
TEST(CimXmlClient, GetsInstancesWithPropertiesOfEveryType) {
    Pair pair;
    pair.operations.instances = {instanceOfEveryType()};
    KeptInstances kept;
    InstanceOptions options;
    options.propertyList = {{"A", "b"}};
    options.includeQualifiers = true;
    pair.client.getInstance(pair.context, pathOf("TEST_Values", "v"), options, kept);
    EXPECT_EQ(pair.operations.operation, "getInstance");
    EXPECT_EQ(pair.operations.options.propertyList, options.propertyList);
    EXPECT_TRUE(pair.operations.options.includeQualifiers);
    EXPECT_FALSE(pair.operations.options.includeClassOrigin);
    ASSERT_EQ(kept.found.size(), 1U);
    expectSame(kept.found[0], instanceOfEveryType());
    expectSame(kept.found[0].path, pathOf("TEST_Values", "v"));
}

TEST(CimXmlClient, SendsPathsWithKeysOfEveryType) {
    Pair pair;
    pair.client.deleteInstance(pair.context, pathOfEveryType());
    EXPECT_EQ(pair.operations.operation, "deleteInstance");
    expectSame(pair.operations.path, pathOfEveryType());
}

TEST(CimXmlClient, TellsWhereAndInWhichLanguage) {
    Pair pair;
    pair.client.deleteInstance(pair.context, pathOf("TEST_Foreign", "1", "root/other"));
    EXPECT_EQ(pair.operations.context.nameSpace, "root/other");
    EXPECT_EQ(pair.operations.context.acceptLanguage, "fr");
    EXPECT_EQ(pair.operations.context.contentLanguage, "de");
    pair.client.deleteInstance(pair.context, pathOf("TEST_Fan", "f", ""));
    EXPECT_EQ(pair.operations.context.nameSpace, "root/test");
}

TEST(CimXmlClient, EnumeratesInstancesAndPathsOneByOne) {
    Pair pair;
    for (int i = 0; i < 3; ++i) {
        pair.operations.instances.push_back(instanceOfEveryType());
        pair.operations.paths.push_back(pathOfEveryType());
    }
    KeptInstances instances;
    InstanceOptions options;
    options.deepInheritance = false;
    options.propertyList.emplace();
    pair.client.enumerateInstances(pair.context, pathOf("TEST_Values"), options, instances);
    EXPECT_FALSE(pair.operations.options.deepInheritance);
    EXPECT_EQ(pair.operations.options.propertyList, options.propertyList);
    ASSERT_EQ(instances.found.size(), 3U);
    expectSame(instances.found[2], instanceOfEveryType());
    expectSame(instances.found[2].path, pathOf("TEST_Values", "v"));
    KeptPaths paths;
    pair.client.enumerateInstanceNames(pair.context, pathOf("TEST_Values"), paths);
    ASSERT_EQ(paths.found.size(), 3U);
    expectSame(paths.found[1], pathOfEveryType());
}

TEST(CimXmlClient, CreatesAndModifiesInstancesAsTheyAre) {
    Pair pair;
    pair.operations.paths = {pathOfEveryType()};
    const ObjectPath created = pair.client.createInstance(pair.context, instanceOfEveryType());
    expectSame(created, pathOfEveryType());
    expectSame(pair.operations.instance, instanceOfEveryType());
    pair.client.modifyInstance(pair.context, instanceOfEveryType(), {{"S", "B"}});
    expectSame(pair.operations.instance, instanceOfEveryType());
    expectSame(pair.operations.instance.path, pathOf("TEST_Values", "v"));
    EXPECT_EQ(pair.operations.propertyList, (std::vector<std::string>{"S", "B"}));
}

TEST(CimXmlClient, WalksAssociationsWithAllFilters) {
    Pair pair;
    pair.operations.instances = {instanceOfEveryType()};
    pair.operations.instances[0].path.nameSpace = "root/other";
    pair.operations.paths = {pathOf("TEST_Fan", "f", "root/other")};
    const AssociationFilter filter{"TEST_Link", "TEST_Fan", "Antecedent", "Dependent"};
    const ObjectPath source = pathOf("TEST_Pump", "p");
    KeptInstances instances;
    KeptPaths paths;
    pair.client.associators(pair.context, source, filter, {}, instances);
    EXPECT_EQ(pair.operations.filter.associationClass, "TEST_Link");
    EXPECT_EQ(pair.operations.filter.resultClass, "TEST_Fan");
    EXPECT_EQ(pair.operations.filter.role, "Antecedent");
    EXPECT_EQ(pair.operations.filter.resultRole, "Dependent");
    expectSame(pair.operations.path, source);
    pair.client.associatorNames(pair.context, source, {}, paths);
    EXPECT_EQ(pair.operations.operation, "associatorNames");
    EXPECT_EQ(pair.operations.filter.role, "");
    pair.client.references(pair.context, source, {{}, "TEST_Link", "Antecedent", {}}, {},
                           instances);
    EXPECT_EQ(pair.operations.filter.resultClass, "TEST_Link");
    pair.client.referenceNames(pair.context, source, {}, paths);
    EXPECT_EQ(pair.operations.operation, "referenceNames");
    ASSERT_EQ(instances.found.size(), 2U);
    expectSame(instances.found[1], instanceOfEveryType());
    EXPECT_EQ(instances.found[1].path.nameSpace, "root/other");
    ASSERT_EQ(paths.found.size(), 2U);
    expectSame(paths.found[0], pathOf("TEST_Fan", "f", "root/other"));
}

TEST(CimXmlClient, RunsQueries) {
    Pair pair;
    pair.operations.instances = {instanceOfEveryType()};
    KeptInstances kept;
    pair.client.execQuery(pair.context, "WQL", "SELECT * FROM A WHERE B < \"c\"", kept);
    EXPECT_EQ(pair.operations.texts,
              (std::vector<std::string>{"WQL", "SELECT * FROM A WHERE B < \"c\""}));
    ASSERT_EQ(kept.found.size(), 1U);
}

TEST(CimXmlClient, InvokesMethodsWithArgumentsOfEveryType) {
    Pair pair;
    Arguments arguments;
    for (const PropertyValue& each : instanceOfEveryType().properties) {
        if (!each.value.isArray() || !each.value.isNull()) {  // a NULL tells no shape
            arguments.push_back({each.name.str(), each.value});
        }
    }
    arguments.push_back(
        {"Refs", Value::array(CimType::reference, {Value::reference(pathOf("TEST_Fan", "f"))})});
    pair.operations.result = {Value::unsignedInteger(CimType::uint32, 4096), arguments};
    const MethodResult result =
        pair.client.invokeMethod(pair.context, pathOf("TEST_Fan", "f"), "Spin", arguments);
    EXPECT_EQ(result.returnValue, pair.operations.result.returnValue);
    ASSERT_EQ(pair.operations.arguments.size(), arguments.size());
    ASSERT_EQ(result.out.size(), arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        EXPECT_EQ(pair.operations.arguments[i].value, arguments[i].value) << arguments[i].name;
        EXPECT_EQ(result.out[i].value, arguments[i].value) << arguments[i].name;
    }
    expectSame(pair.operations.path, pathOf("TEST_Fan", "f"));
    EXPECT_EQ(pair.operations.texts, std::vector<std::string>{"Spin"});
    pair.operations.result = {};
    EXPECT_TRUE(pair.client.invokeMethod(pair.context, pathOf("TEST_Fan"), "Reset", {})
                    .returnValue.isNull());
    expectSame(pair.operations.path, pathOf("TEST_Fan"));
}

TEST(CimXmlClient, AsksAServerThatHoldsRequestsAgainstItsClasses) {
    Pair pair(false);
    pair.operations.value = Value::unsignedInteger(CimType::uint32, 9);
    const ObjectPath fan = pathOf("TEST_Fan", "f\"1,2\\");
    EXPECT_EQ(pair.client.getProperty(pair.context, fan, "Count"), Value::string("9"));
    pair.client.setProperty(pair.context, fan, "Count", Value::unsignedInteger(CimType::uint32, 5));
    EXPECT_EQ(pair.operations.value, Value::unsignedInteger(CimType::uint32, 5));
    pair.operations.result = {Value::unsignedInteger(CimType::uint32, 1), {}};
    const Arguments arguments{{"Speed", Value::unsignedInteger(CimType::uint16, 3)},
                              {"Near", Value::reference(fan)},
                              {"Settings", Value::instance(settings())}};
    pair.client.invokeMethod(pair.context, fan, "Spin", arguments);
    ASSERT_EQ(pair.operations.arguments.size(), 3U);
    EXPECT_EQ(pair.operations.arguments[1].value, arguments[1].value);
    ObjectPath keys = pathOf("TEST_Keys");
    keys.setKey("Small", Value::unsignedInteger(CimType::uint8, 1));
    keys.setKey("Signed", Value::signedInteger(CimType::sint64, -1));
    keys.setKey("Flag", Value::boolean(false));
    keys.setKey("When", Value(CimType::dateTime, Text("20260101120000.000000+000")));
    keys.setKey("Letter", Value::unsignedInteger(CimType::char16, 'x'));
    pair.client.deleteInstance(pair.context, keys);
    expectSame(pair.operations.path, keys);
}

/// A class in the words of CIM-XML, but for what tells inherited elements apart.
std::string textOf(const Class& definition, const NameSpace& nameSpace) {
    ClassOptions options;
    options.localOnly = false;
    options.includeClassOrigin = true;
    XmlBuffer buffer;
    ObjectWriter objects(buffer, "host", "root/test");
    ClassWriter(buffer, objects, nameSpace, options).write(definition);
    std::string text(buffer.view());
    constexpr std::string_view mark = " PROPAGATED=\"true\"";
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
        text.erase(at, mark.size());
    }
    return text;
}

TEST(CimXmlClient, ListsClassesAndGetsEachAsItIs) {
    Pair pair(false);
    EXPECT_EQ(pair.client.enumerateClassNames(pair.context, "TEST_Element", false),
              (std::vector<std::string>{"TEST_Fan", "TEST_Pump"}));
    const NameSpace& nameSpace = pair.repository.get("root/test");
    const NameSpace nothing("root/test");
    const auto names = pair.client.enumerateClassNames(pair.context, "", true);
    EXPECT_GT(names.size(), 8U);
    for (const std::string& name : names) {
        const Class& original = *nameSpace.findClass(name);
        const Class found = pair.client.getClass(pair.context, name);
        EXPECT_EQ(textOf(found, nothing), textOf(original, nameSpace));
        EXPECT_EQ(found.isAssociation, original.isAssociation);
        EXPECT_EQ(found.hasKeys(), original.hasKeys());
    }
    EXPECT_TRUE(pair.client.getClass(pair.context, "test_element").isAbstract);
    const Class fan = pair.client.getClass(pair.context, "TEST_Fan");
    const MethodDefinition& spin = *fan.findMethod("Spin");
    EXPECT_EQ(spin.parameters[2].referenceClass, "TEST_Element");
    EXPECT_TRUE(spin.parameters[4].isIn && spin.parameters[4].isOut);
    EXPECT_EQ(spin.parameters[4].type, CimType::instance);
    EXPECT_FALSE(spin.parameters[5].isIn);
    EXPECT_EQ(fan.findProperty("Fixed")->arraySize, 4U);
    EXPECT_EQ(fan.findProperty("Id")->classOrigin, "TEST_Element");
    EXPECT_EQ(errorOf([&] { pair.client.getClass(pair.context, "TEST_Nothing"); }).substr(0, 2),
              "6:");
}

TEST(CimXmlClient, ThrowsTheErrorsOfTheServerToTheLetter) {
    Pair pair;
    pair.operations.atEnd = [] {
        throw CimError(CimCode::alreadyExists, "it's \"there\"\r\n\t& <how>\n");
    };
    EXPECT_EQ(errorOf([&] { pair.client.deleteInstance(pair.context, pathOf("TEST_Fan", "f")); }),
              "11: it's \"there\"\r\n\t& <how>\n");
    EXPECT_EQ(errorOf([&] {
                  pair.client.deleteInstance(pair.context, pathOf("TEST_Fan", "f", "root/nowhere"));
              }).substr(0, 2),
              "3:");
}

TEST(CimXmlClient, ThrowsAnErrorThatComesBehindResults) {
    Pair pair;
    pair.operations.instances.assign(100, instanceOfEveryType());
    pair.operations.atEnd = [] { throw CimError(CimCode::failed, "caf\xC3\xA9 100% gone"); };
    KeptInstances kept;
    EXPECT_EQ(errorOf([&] {
                  pair.client.enumerateInstances(pair.context, pathOf("TEST_Values"), {}, kept);
              }),
              "1: caf\xC3\xA9 100% gone");
    EXPECT_GT(kept.found.size(), 1U);
}

TEST(CimXmlClient, PassesOnWhatTheSinkThrowsAndGoesOn) {
    class Full final : public InstanceSink {
    public:
        void deliver(const Instance&, const Class*, const PropertySelection&) override {
            throw std::length_error("full");
        }
    };
    Pair pair;
    pair.operations.instances.assign(100, instanceOfEveryType());
    Full full;
    EXPECT_THROW(pair.client.enumerateInstances(pair.context, pathOf("TEST_Values"), {}, full),
                 std::length_error);
    pair.client.deleteInstance(pair.context, pathOf("TEST_Fan", "f"));
    EXPECT_EQ(pair.server.connections(), 2);
}

TEST(CimXmlClient, UsesAConnectionAgain) {
    Pair pair;
    for (int i = 0; i < 5; ++i) pair.client.deleteInstance(pair.context, pathOf("TEST_Fan", "f"));
    EXPECT_EQ(pair.server.connections(), 1);
}

std::string errorAfter(const std::string& answer) {
    RawServer server(answer);
    ClientTransport transport(server.connect(), {});
    RequestContext context;
    context.nameSpace = "root/test";
    KeptInstances kept;
    return errorOf(
        [&] { CimXmlClient(transport).getInstance(context, pathOf("TEST_Fan", "f"), {}, kept); });
}

std::string ok(std::string_view inside, std::string_view operation = "GetInstance") {
    const std::string body = "<CIM><MESSAGE><SIMPLERSP><IMETHODRESPONSE NAME=\"" +
                             std::string(operation) + "\">" + std::string(inside) +
                             "</IMETHODRESPONSE></SIMPLERSP></MESSAGE></CIM>";
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

TEST(CimXmlClient, RefusesHostileReplies) {
    EXPECT_EQ(errorAfter("HTTP/1.1 400 Bad Request\r\nCIMError: header-mismatch\r\n"
                         "Content-Length: 0\r\n\r\n"),
              "1: the server answered HTTP status 400, header-mismatch");
    EXPECT_EQ(errorAfter("HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\n\r\n"),
              "2: the server answered HTTP status 401");
    EXPECT_EQ(errorAfter(ok("")), "1: the server's answer is no reply: no instance");
    EXPECT_EQ(errorAfter(ok("<IRETURNVALUE><INSTANCE CLASSNAME=\"A\"/><INSTANCE CLASSNAME=\"A\"/>"
                            "</IRETURNVALUE>")),
              "1: the server's answer is no reply: it holds a result, INSTANCE");
    EXPECT_EQ(errorAfter(ok("<IRETURNVALUE><CLASSNAME NAME=\"A\"/></IRETURNVALUE>")),
              "4: a CLASSNAME is out of place");
    EXPECT_EQ(errorAfter(ok("<IRETURNVALUE><INSTANCE CLASSNAME=\"A\"><PROPERTY NAME=\"N\" "
                            "TYPE=\"uint8\"><VALUE>256</VALUE></PROPERTY></INSTANCE>"
                            "</IRETURNVALUE>")),
              "13: property N of an embedded instance: \"256\" is no value of type uint8");
}

TEST(CimXmlClient, RefusesWhatIsNotTheClass) {
    const auto errorOfClass = [](const std::string& inside) {
        RawServer server(ok("<IRETURNVALUE>" + inside + "</IRETURNVALUE>", "GetClass"));
        ClientTransport transport(server.connect(), {});
        return errorOf([&] { CimXmlClient(transport).getClass({}, "TEST_Fan"); });
    };
    const std::string refusal = "1: the server's answer is no reply: ";
    EXPECT_EQ(errorOfClass("<CLASS NAME=\"test_fan\"/>"), "");
    EXPECT_EQ(errorOfClass(""), refusal + "no class TEST_Fan");
    EXPECT_EQ(errorOfClass("<CLASS NAME=\"TEST_Pump\"/>"), refusal + "no class TEST_Fan");
    EXPECT_EQ(errorOfClass("<CLASS NAME=\"TEST_Fan\"/><CLASS NAME=\"TEST_Fan\"/>"),
              refusal + "it holds a result, CLASS");
    EXPECT_EQ(errorOfClass("<INSTANCE CLASSNAME=\"TEST_Fan\"/>"),
              refusal + "it holds a result, INSTANCE");
    EXPECT_EQ(errorOfClass("<CLASS NAME=\"TEST_Fan\"><METHOD NAME=\"M\" TYPE=\"blob\"/></CLASS>"),
              "4: method M of TEST_Fan has the unknown type \"blob\"");
}

TEST(CimXmlClient, ReachesAServerOverTcp) {
    Repository repository = Pair::testSchema();
    RecordingOperations operations;
    const CimXmlHandler handler(operations, repository);
    CimXmlAdapter adapter(handler);
    const HttpLimits limits;
    HttpServer server(ListenSocket("127.0.0.1", 0), {adapter, limits});
    server.start();
    HostResolver resolver("127.0.0.1", server.listener().port());
    const auto connect = [&resolver] {
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
        const SocketAddress address = resolver.resolve(deadline).front();
        Descriptor socket = makeSocket(address);
        EXPECT_EQ(connectSocket(socket.get(), address, deadline), 0);
        return socket;
    };
    ClientTransport transport(connect, {});
    RequestContext context;
    context.nameSpace = "root/test";
    CimXmlClient client(transport, [](const RequestContext&) {
        return std::vector<HttpAnswerHead::Field>{
            {"Authorization", "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ=="}};
    });
    client.deleteInstance(context, pathOf("TEST_Fan", "f"));
    expectSame(operations.path, pathOf("TEST_Fan", "f"));
}

}  // namespace
}  // namespace cimhost
