"""The Processing provider floodfreq, which holds the algorithm estimates."""

from qgis.core import QgsProcessingProvider

from floodfreq_qgis.estimates import EstimatesAlgorithm


class FloodfreqProvider(QgsProcessingProvider):
    """The provider `floodfreq`: flood-frequency estimates of stream sites."""

    def id(self):
        return "floodfreq"

    def name(self):
        return "floodfreq"

    def longName(self):
        import floodfreq

        return f"floodfreq {floodfreq.__version__}: flood-frequency estimates"

    def loadAlgorithms(self):
        self.addAlgorithm(EstimatesAlgorithm())
